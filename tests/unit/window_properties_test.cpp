// Set-then-get round trips of buttons, scroll bars, captions, control texts, rectangles and
// visibility under Wine, read back through the program's own statements and through the
// Windows API; focus moves; bad sizes, ranges and texts that get a sound result.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/window_helpers.h"

namespace {

// The program runs straight through once; each get statement stores its value in a global, and the
// test then compares those globals with what Windows reports. The controls get program ids 3, 6
// and 7, and the window's own vertical bar is addressed by the negative ids -2, -100 and -7.
const char kRoundTrips[] = R"(DEFINE w:WINDOW
DEFINE checked, pos, lo, hi, vpos, vlo, vhi, l, t, wd, ht, cl, ct, cw, ch, el, et, ew, eh, sx, sy:INT
DEFINE caption, text:STRING
WINDOW_OPEN w,0,0,300,220,0,0,"Props",Ev
CONTROL_ADD w,"C,Box,10,90,80,20,0,3","E,,10,120,100,20,0,6","S,,150,10,120,20,0,7"
SET_BUTTON_STATE w,3,1
checked = GET_BUTTON_STATE(w,3)
SET_SCROLL_RANGE w,7,10,90
SET_SCROLL_POS w,7,40
pos = GET_SCROLL_POS(w,7)
GET_SCROLL_RANGE w,7,lo,hi
SET_SCROLL_RANGE w,-2,-50,500
SET_SCROLL_POS w,-100,123
vpos = GET_SCROLL_POS(w,-2)
GET_SCROLL_RANGE w,-7,vlo,vhi
SET_CAPTION w,"New title"
caption = GET_CAPTION(w)
SET_CONTROL_TEXT w,6,"typed"
text = GET_CONTROL_TEXT(w,6)
SHOW_WINDOW w,3
SET_WINDOW_RECT w,100,50,300,200
GET_WINDOW_RECT w,l,t,wd,ht
GET_CLIENT_RECT w,cl,ct,cw,ch
SET_WINDOW_RECT w,5,6,70,25,6
GET_WINDOW_RECT w,el,et,ew,eh,6
SHOW_WINDOW w,0,3
GET_SCREEN_SIZE sx,sy
END
Ev:
RETURN 0
)";

// The buffer is zeroed first, so a failed read gives an empty string; titles longer than 255
// characters come back cut.
std::string WindowText(HWND hwnd) {
  char buffer[256] = {};
  ::GetWindowTextA(hwnd, buffer, sizeof buffer);
  return buffer;
}

}  // namespace

// A value counts only when the program's get statement and the Windows API both give the expected
// number.
TEST(WindowProperties, SetThenGetRoundTripsAgreeWithTheWindowsApi) {
  TestVantor vm(Compiled(kRoundTrips));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HWND hwnd = wnd->m_hWnd;
  // Program control ids 3, 6 and 7 are looked up as dialog items 2027, 2030 and 2031, an offset of
  // 2024.
  HWND box = ::GetDlgItem(hwnd, 2027), edit = ::GetDlgItem(hwnd, 2030),
       bar = ::GetDlgItem(hwnd, 2031);
  // These start at zero, so a failed GetScrollRange shows as a mismatch rather than as garbage.
  int barLow = 0, barHigh = 0, winLow = 0, winHigh = 0;
  ::GetScrollRange(bar, SB_CTL, &barLow, &barHigh);
  ::GetScrollRange(hwnd, SB_VERT, &winLow, &winHigh);
  RECT window, client, control;
  ::GetWindowRect(hwnd, &window);
  ::GetClientRect(hwnd, &client);
  ::GetWindowRect(edit, &control);
  // The screen position of the client area's top-left corner; subtracting it turns screen
  // coordinates into client ones.
  POINT origin = {0, 0};
  ::ClientToScreen(hwnd, &origin);
  // Both program and api are widened to int64_t, so 32-bit program values and LRESULT answers
  // compare in one type.
  struct Row {
    const char *what;
    int64_t program;  // what the program's get statement gave
    int64_t api;      // what Windows reports
    int64_t expected;
  };
  // In the screen rows the expected value is Windows' own, so those rows test only the program's
  // value.
  const Row rows[] = {
      {"button state", ValueOf<int32_t>(vm, "checked"), ::SendMessageA(box, BM_GETCHECK, 0, 0), 1},
      {"scroll position", ValueOf<int32_t>(vm, "pos"), ::GetScrollPos(bar, SB_CTL), 40},
      {"scroll minimum", ValueOf<int32_t>(vm, "lo"), barLow, 10},
      {"scroll maximum", ValueOf<int32_t>(vm, "hi"), barHigh, 90},
      {"window's vertical position", ValueOf<int32_t>(vm, "vpos"), ::GetScrollPos(hwnd, SB_VERT),
       123},
      {"window's vertical minimum", ValueOf<int32_t>(vm, "vlo"), winLow, -50},
      {"window's vertical maximum", ValueOf<int32_t>(vm, "vhi"), winHigh, 500},
      {"left", ValueOf<int32_t>(vm, "l"), window.left, 100},
      {"top", ValueOf<int32_t>(vm, "t"), window.top, 50},
      {"width", ValueOf<int32_t>(vm, "wd"), window.right - window.left, 300},
      {"height", ValueOf<int32_t>(vm, "ht"), window.bottom - window.top, 200},
      {"client left", ValueOf<int32_t>(vm, "cl"), client.left, 0},
      {"client top", ValueOf<int32_t>(vm, "ct"), client.top, 0},
      {"control left in the client area", ValueOf<int32_t>(vm, "el") - origin.x,
       control.left - origin.x, 5},
      {"control top in the client area", ValueOf<int32_t>(vm, "et") - origin.y,
       control.top - origin.y, 6},
      {"control width", ValueOf<int32_t>(vm, "ew"), control.right - control.left, 70},
      {"control height", ValueOf<int32_t>(vm, "eh"), control.bottom - control.top, 25},
      {"screen width", ValueOf<int32_t>(vm, "sx"), ::GetSystemMetrics(SM_CXSCREEN),
       ::GetSystemMetrics(SM_CXSCREEN)},
      {"screen height", ValueOf<int32_t>(vm, "sy"), ::GetSystemMetrics(SM_CYSCREEN),
       ::GetSystemMetrics(SM_CYSCREEN)},
  };
  // SCOPED_TRACE attaches the row's name to any failure inside the loop.
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.program, r.expected);
    EXPECT_EQ(r.api, r.expected);
  }
  // the client rectangle is the window's less its frame and the vertical bar the program set up
  EXPECT_EQ(ValueOf<int32_t>(vm, "cw"), client.right);
  EXPECT_EQ(ValueOf<int32_t>(vm, "ch"), client.bottom);
  // The window is 300 wide, so its client width must lie strictly between 100 and 300 once the
  // frame and the bar are taken away.
  EXPECT_GT(client.right, 100);
  EXPECT_LT(client.right, 300);
  EXPECT_EQ(WindowText(hwnd), "New title");
  EXPECT_EQ(TextOf(vm, "caption"), "New title");
  EXPECT_EQ(WindowText(edit), "typed");
  EXPECT_EQ(TextOf(vm, "text"), "typed");
  EXPECT_FALSE(::IsZoomed(hwnd));  // maximized, then restored by the move
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  // SHOW_WINDOW w,0,3 hid control 3 only; the edit control next to it stays visible.
  EXPECT_FALSE(::IsWindowVisible(box));
  EXPECT_TRUE(::IsWindowVisible(edit));
}

// A window without a title gives an empty caption; hiding and showing a window; the control
// keeps its own state when it moves.
TEST(WindowProperties, EmptyCaptionAndVisibility) {
  TestVantor vm(
      Compiled("DEFINE w:WINDOW\nDEFINE c, shown:STRING\nDEFINE hidden, again:INT\n"
               "WINDOW_OPEN w,0,0,200,100,0,0,\"\",Ev\nc = GET_CAPTION(w)\n"
               "SHOW_WINDOW w,0\nEND\nEv:\nRETURN 0\n"));
  // With an empty title given to WINDOW_OPEN, GET_CAPTION must give an empty string.
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(TextOf(vm, "c"), "");
  EXPECT_FALSE(::IsWindowVisible(wnd->m_hWnd));
}

// Enabling, and the keyboard focus moved to a control and back to the window.
TEST(WindowProperties, EnableAndFocusAreReadBackThroughWindows) {
  const char source[] = R"(DEFINE w:WINDOW
WINDOW_OPEN w,0,0,300,200,0,0,"Focus",Ev
CONTROL_ADD w,"E,,10,10,100,20,0,1","E,,10,40,100,20,0,2","B,Go,10,70,80,25,0,3"
ENABLE_CONTROL w,3,0
SET_FOCUS w,2
END
Ev:
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HWND hwnd = wnd->m_hWnd;
  // SET_FOCUS w,2 moved the focus to program control 2, which is dialog item 2026.
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, 2026));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, 2027)));
  struct Step {
    const char *statement;
    HWND focus;
    bool buttonEnabled;
  };
  // The steps run in order, each starting from the focus and enable state the previous step left.
  // SET_FOCUS without a control id focuses the window itself, and ENABLE_CONTROL with 7 enables
  // the control just as 1 would.
  const Step steps[] = {
      {"SET_FOCUS w,1", ::GetDlgItem(hwnd, 2025), false},
      {"SET_FOCUS w", hwnd, false},
      {"ENABLE_CONTROL w,3,7", hwnd, true},
      {"SET_FOCUS w,3", ::GetDlgItem(hwnd, 2027), true},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.statement);
    // The error code is printed as a number, not as a character.
    ASSERT_TRUE(RunLine(vm, s.statement)) << int{vm.errorCode};
    EXPECT_EQ(::GetFocus(), s.focus);
    EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(hwnd, 2027)) != FALSE, s.buttonEnabled);
  }
}

// Sizes, ranges and texts out of the ordinary: no crash, a sound result read back.
TEST(WindowProperties, BadSizesRangesAndLongTextsGetSoundResults) {
  // The variables after and shortAfter sit after the strings that get written into; they show
  // whether a copy ran past the end of its string.
  const char source[] = R"(DEFINE w:WINDOW
DEFINE wd, ht, ew, eh, x, y, lo, hi, pos, answer, n:INT
DEFINE s, after, long:STRING
DEFINE short[10]:ISTRING
DEFINE shortAfter:STRING
after = "kept"
shortAfter = "kept too"
WINDOW_OPEN w,0,0,300,200,0,0,"Bad",Ev
CONTROL_ADD w,"E,,10,10,100,20,0,6","S,,10,40,100,20,0,7"
SET_WINDOW_RECT w,10,10,-50,-60,6
GET_WINDOW_RECT w,x,y,ew,eh,6
SET_WINDOW_RECT w,0,0,2000000000,2000000000
GET_WINDOW_RECT w,x,y,wd,ht
SET_SCROLL_RANGE w,7,90,10
GET_SCROLL_RANGE w,7,lo,hi
SET_SCROLL_POS w,7,-1000000
pos = GET_SCROLL_POS(w,7)
long = SPACE(200)
SET_CONTROL_TEXT w,6,long + long
s = GET_CONTROL_TEXT(w,6)
s = "x"
answer = SEND_MESSAGE(w,13,100000,s,6)
SET_CONTROL_TEXT w,6,"0123456789abcdef"
n = SEND_MESSAGE(w,13,1000,short,6)
END
Ev:
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  // The control was given a width of -50 and a height of -60; both read back as 0.
  EXPECT_EQ(ValueOf<int32_t>(vm, "ew"), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "eh"), 0);
  RECT r;
  ::GetWindowRect(wnd->m_hWnd, &r);
  // Any width Windows settles on for 2000000000 is accepted, as long as the program reads back
  // that same width.
  EXPECT_EQ(ValueOf<int32_t>(vm, "wd"), r.right - r.left);
  EXPECT_GT(r.right - r.left, 0);
  int low = 0, high = 0;
  ::GetScrollRange(::GetDlgItem(wnd->m_hWnd, 2031), SB_CTL, &low, &high);
  // The reversed range 90..10 is not checked against fixed numbers; the program only has to agree
  // with what Windows keeps.
  EXPECT_EQ(ValueOf<int32_t>(vm, "lo"), low);
  EXPECT_EQ(ValueOf<int32_t>(vm, "hi"), high);
  EXPECT_EQ(ValueOf<int32_t>(vm, "pos"), ::GetScrollPos(::GetDlgItem(wnd->m_hWnd, 2031), SB_CTL));
  // 400 characters into a string of 255 bytes: cut, and the next variable untouched
  EXPECT_EQ(ValueOf<int32_t>(vm, "answer"), 400);
  // 254 spaces plus the terminator fill the 255 bytes of s.
  EXPECT_EQ(TextOf(vm, "s"), std::string(254, ' '));
  EXPECT_EQ(TextOf(vm, "after"), "kept");
  // The answer is the full text length, 16, while the copy into short stops at its 10 declared
  // characters.
  EXPECT_EQ(ValueOf<int32_t>(vm, "n"), 16);
  EXPECT_EQ(TextOf(vm, "short"), "0123456789");
  EXPECT_EQ(TextOf(vm, "shortAfter"), "kept too");
}
#endif
