// Controls driven by their identifiers under Wine: set-then-get round trips read back through
// the Windows API, the colours a program gives a button and a static on screen, and errors.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <string>

#include "controls/color_control.h"
#include "tests/unit/window_helpers.h"

namespace {

// Identifiers 1 to 6 are a push button, a static, a check box, a list box, a combo box and an
// edit. The colours are COLORREFs in 0x00BBGGRR order: 255 is red and 65280 green for the button,
// and 16711680 is blue and 65535 yellow for the static. The screen test shows that the first value
// is the text colour and the second the background. "first" goes in before alpha and beta, so row
// 2 is "beta". The combo keeps only "two" once row 0 is deleted.
const char kControls[] = R"(DEFINE w:WINDOW
DEFINE text, listText, comboText:STRING
DEFINE checked, listSel, listCount, comboSel, comboCount, missing, present, selected:INT
WINDOW_OPEN w,0,0,300,220,0,0,"Controls",Ev
CONTROL_ADD w,"B,Push,10,10,100,30,0,1","T,Label,10,50,100,30,0,2","C,Box,10,90,80,20,0,3"
CONTROL_ADD w,"L,,150,10,100,80,0,4","M,,150,100,100,80,3,5","E,,10,120,100,20,0,6"
SET_CONTROL_COLOR w,1,255,65280
SET_CONTROL_COLOR w,2,16711680,65535
SET_CONTROL_TEXT w,6,"typed"
text = GET_CONTROL_TEXT(w,6)
SET_BUTTON_STATE w,3,1
checked = GET_BUTTON_STATE(w,3)
ADD_LIST_STRING w,4,"alpha"
ADD_LIST_STRING w,4,"beta"
INSERT_LIST_STRING w,4,0,"first"
SET_LIST_SELECTION w,4,2
listSel = GET_LIST_SELECTION(w,4)
listText = GET_LIST_STRING(w,4,2)
listCount = GET_LIST_COUNT(w,4)
selected = IS_LIST_SELECTED(w,4,2)
ADD_LIST_STRING w,5,"one"
ADD_LIST_STRING w,5,"two"
DELETE_LIST_STRING w,5,0
SET_LIST_SELECTION w,5,0
comboSel = GET_LIST_SELECTION(w,5)
comboText = GET_LIST_STRING(w,5,0)
comboCount = GET_LIST_COUNT(w,5)
missing = CONTROL_EXISTS(w,99)
present = CONTROL_EXISTS(w,6)
SET_FONT w,"Arial",14,700,0,6
SET_FONT w,"Arial",16,400,0,6
END
Ev:
RETURN 0
)";

}  // namespace

TEST(ControlStatements, RoundTripsThroughTheProgramAndTheWindowsApi) {
  TestVantor vm(Compiled(kControls));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HWND hwnd = wnd->m_hWnd;
  // Turns a program identifier into the window's child by adding 2024.
  auto item = [&](int id) { return ::GetDlgItem(hwnd, id + 2024); };
  char buffer[64] = {};
  ::GetWindowTextA(item(6), buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "typed");
  EXPECT_EQ(TextOf(vm, "text"), "typed");
  // The state set by SET_BUTTON_STATE is visible both to BM_GETCHECK and to GET_BUTTON_STATE,
  // which reads it as 1.
  EXPECT_EQ(::SendMessageA(item(3), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(ValueOf<int32_t>(vm, "checked"), 1);
  EXPECT_EQ(::SendMessageA(item(4), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(::SendMessageA(item(4), LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(ValueOf<int32_t>(vm, "listSel"), 2);
  EXPECT_EQ(ValueOf<int32_t>(vm, "listCount"), 3);
  EXPECT_EQ(TextOf(vm, "listText"), "beta");
  EXPECT_EQ(ValueOf<int32_t>(vm, "selected"), 1);
  EXPECT_EQ(::SendMessageA(item(5), CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "comboSel"), 0);
  // After "one" is deleted, "two" moves to row 0, which is also the row selected afterwards.
  EXPECT_EQ(TextOf(vm, "comboText"), "two");
  EXPECT_EQ(ValueOf<int32_t>(vm, "comboCount"), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "missing"), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "present"), 1);
  // the edit's font is the one its object keeps (the first was replaced and deleted)
  CColorControl *colors = CColorControl::Of(CWnd::FromHandlePermanent(item(6)));
  ASSERT_NE(colors, nullptr);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageA(item(6), WM_GETFONT, 0, 0));
  EXPECT_EQ(font, colors->controlFont.GetSafeHandle());
  LOGFONTA logical = {};
  ASSERT_TRUE(colors->controlFont.GetLogFont(&logical));
  EXPECT_EQ(logical.lfWeight, 400);
}

// A push button paints itself in its colours; a static answers its colour request with them.
TEST(ControlStatements, ButtonAndStaticShowTheProgramsColours) {
  TestVantor vm(Compiled(kControls));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  // Program identifiers 1 and 2 are the children 2025 and 2026.
  HWND button = ::GetDlgItem(wnd->m_hWnd, 2025), label = ::GetDlgItem(wnd->m_hWnd, 2026);
  ::UpdateWindow(wnd->m_hWnd);
  ::UpdateWindow(button);
  ::UpdateWindow(label);
  const COLORREF green = RGB(0, 255, 0), yellow = RGB(255, 255, 0), red = RGB(255, 0, 0),
                 blue = RGB(0, 0, 255);
  // A point near the top edge and a point near the bottom-right corner are both green, so the
  // background fills the 100 by 30 button to its edges.
  EXPECT_EQ(ScreenPixel(button, 50, 4), green);
  EXPECT_EQ(ScreenPixel(button, 95, 25), green);
  // Of the button's 3000 pixels, more than 1500 must be green and more than 10 red. This shows the
  // text colour 255 and the background 65280 were not swapped.
  EXPECT_GT(ScreenPixelsOf(button, {0, 0, 100, 30}, green), 1500);
  EXPECT_GT(ScreenPixelsOf(button, {0, 0, 100, 30}, red), 10);  // the caption
  // The static gets the second value, 65535, as its background, just as the button did.
  EXPECT_EQ(ScreenPixel(label, 95, 25), yellow);
  EXPECT_GT(ScreenPixelsOf(label, {0, 0, 100, 30}, yellow), 1500);
  EXPECT_GT(ScreenPixelsOf(label, {0, 0, 100, 30}, blue), 10);  // the text
}

TEST(ControlStatements, LookupAndArgumentErrors) {
  struct Case {
    const char *statement;
    int code;
  };
  const Case cases[] = {
      {"n = GET_BUTTON_STATE(w,6)", E_WRONG_CONTROL_CLASS},
      {"s = GET_CONTROL_TEXT(w,99)", E_CONTROL_NOT_FOUND},
      {"SET_BUTTON_STATE w,3,3", E_OUT_OF_RANGE},
      {"SET_BUTTON_STATE w,99,3", E_CONTROL_NOT_FOUND},
      {"n = GET_LIST_COUNT(w,3)", E_WRONG_CONTROL_CLASS},
      {"SET_LIST_COLUMN_WIDTH w,5,10", E_WRONG_CONTROL_CLASS},
      {"ADD_LIST_STRING w,4", E_ARG_COUNT},
      {"SET_CONTROL_COLOR w,99,0,0", E_CONTROL_NOT_FOUND},
      {"SET_CONTROL_TEXT none,6,\"x\"", E_NULL_WINDOW},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.statement);
    std::string source = std::string("DEFINE w, none:WINDOW\nDEFINE n:INT\nDEFINE s:STRING\n") +
                         "WINDOW_OPEN w,0,0,300,200,0,0,\"W\",Ev\n" +
                         "CONTROL_ADD "
                         "w,\"C,Box,10,90,80,20,0,3\",\"L,,150,10,100,80,0,4\",\"M,,1,1,9,9,3,5\","
                         "\"E,,1,30,9,9,0,6\"\n" +
                         c.statement + "\nEND\nEv:\nRETURN\n";
    TestVantor vm(Compiled(source));
    vm.InitAndRun();
    EXPECT_EQ(vm.errorCode, c.code);
    EXPECT_NE(vm.report.find("Line number: 6\n"), std::string::npos) << vm.report;
  }
}
// The errors of the scroll, focus, message, window property, timer and utility statements:
// one program's window, each statement run on it in turn.
TEST(ControlStatements, CommandAndWindowStatementErrors) {
  struct Case {
    const char *statement;
    int code;
  };
  // One program serves all cases, holding check box 3 and the scroll bar 7. GET_SCROLL_RANGE
  // reports a type mismatch for control 99 just as for control 7, so its argument check runs
  // before the lookup. SHOW_WINDOW with 99 as its second argument is out of range, while 99 as its
  // third is a missing control.
  const Case cases[] = {
      // scroll bars, enabling, focus and messages
      {"n = GET_SCROLL_POS(w,3)", E_WRONG_CONTROL_CLASS},
      {"n = GET_SCROLL_POS(w,99)", E_CONTROL_NOT_FOUND},
      {"SET_SCROLL_RANGE w,7,-2000000000,2000000000", E_OUT_OF_RANGE},
      {"GET_SCROLL_RANGE w,7,1,n", E_TYPE_MISMATCH},
      {"GET_SCROLL_RANGE w,99,1,n", E_TYPE_MISMATCH},
      {"SET_SCROLL_POS w,7", E_ARG_COUNT},
      {"ENABLE_CONTROL w,99,1", E_CONTROL_NOT_FOUND},
      {"SET_FOCUS w,99", E_CONTROL_NOT_FOUND},
      {"SET_FOCUS none", E_NULL_WINDOW},
      {"n = SEND_MESSAGE(w,12,0,0,99)", E_CONTROL_NOT_FOUND},
      {"n = SEND_MESSAGE(n,12,0,0)", E_NULL_WINDOW},
      {"n = SEND_MESSAGE(5,12,0,0)", E_NULL_WINDOW},
      {"n = SEND_MESSAGE(w,12,0,w)", E_TYPE_MISMATCH},
      // window properties and timers
      {"GET_WINDOW_RECT w,n,n,n,n,99", E_CONTROL_NOT_FOUND},
      {"GET_CLIENT_RECT w,n,n,5,n", E_TYPE_MISMATCH},
      {"GET_CLIENT_RECT w,n,n,s,n", E_NOT_INTEGER},
      {"SET_WINDOW_RECT w,1,2,3,4,99", E_CONTROL_NOT_FOUND},
      {"SHOW_WINDOW w,99", E_OUT_OF_RANGE},
      {"SHOW_WINDOW w,5,99", E_CONTROL_NOT_FOUND},
      {"SET_CAPTION none,\"x\"", E_NULL_WINDOW},
      {"s = GET_CAPTION(w,1)", E_ARG_COUNT},
      {"GET_SCREEN_SIZE n", E_ARG_COUNT},
      {"TIMER_START w,-5", E_OUT_OF_RANGE},
      {"TIMER_STOP none", E_NULL_WINDOW},
      // window utilities
      {"FLOOD_FILL w,1,2", E_ARG_COUNT},
      {"SET_CURSOR w,5", E_OUT_OF_RANGE},
      {"SET_CURSOR w,2,12345", E_OUT_OF_RANGE},
      {"SET_CURSOR w,2", E_ARG_COUNT},
      {"SET_WINDOW_ICON w,12345", E_OUT_OF_RANGE},
      {"SET_LINE_STYLE w,9,1", E_OUT_OF_RANGE},
      {"SET_LINE_STYLE w,1,-1", E_OUT_OF_RANGE},
      {"RELEASE_DRAWING_DC w,12345", E_OUT_OF_RANGE},
      {"SET_WINDOW_DATA w,5", E_BAD_ARG_KIND},
      {"SET_WINDOW_DATA w,s", E_TYPE_MISMATCH},
      {"GET_WINDOW_DATA w,s", E_TYPE_MISMATCH},
      {"GET_WINDOW_DATA none,n", E_NULL_WINDOW},
      {"GET_PEN_POSITION w,1,n", E_TYPE_MISMATCH},
      {"GET_CARET_POSITION w,n", E_ARG_COUNT},
      {"SET_DIALOG_KEYS w", E_ARG_COUNT},
      {"GET_TEXT_SIZE w,5,n,n", E_TYPE_MISMATCH},
  };
  TestVantor vm(
      Compiled("DEFINE w, none:WINDOW\nDEFINE n:INT\nDEFINE s:STRING\n"
               "WINDOW_OPEN w,0,0,300,200,0,0,\"W\",Ev\n"
               "CONTROL_ADD w,\"C,Box,10,90,80,20,0,3\",\"S,,1,60,9,9,0,7\"\nEND\nEv:\nRETURN\n"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.statement);
    // Each statement must fail on its own, and errorCode is read straight after it, before the
    // next statement replaces it.
    EXPECT_FALSE(RunLine(vm, c.statement));
    EXPECT_EQ(vm.errorCode, c.code);
  }
}
#endif

#ifdef _WIN32
namespace {

// A 2 x 2 24-bit bitmap file.
std::string WriteBitmapFile(const char *name) {
  // The file goes in the temp folder under the given name; CREATE_ALWAYS replaces a file left
  // there by an earlier run.
  char folder[MAX_PATH] = {};
  ::GetTempPathA(sizeof folder, folder);
  std::string path = std::string(folder) + name;
  const unsigned char bmp[] = {'B', 'M', 70,  0, 0,   0, 0, 0, 0,   0, 54, 0, 0, 0, 40, 0, 0,  0,
                               2,   0,   0,   0, 2,   0, 0, 0, 1,   0, 24, 0, 0, 0, 0,  0, 16, 0,
                               0,   0,   0,   0, 0,   0, 0, 0, 0,   0, 0,  0, 0, 0, 0,  0, 0,  0,
                               0,   0,   255, 0, 255, 0, 0, 0, 255, 0, 0,  0, 0, 0, 0,  0, 0,  0};
  HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(f, bmp, sizeof bmp, &written, nullptr);
  ::CloseHandle(f);
  return path;
}

}  // namespace

// A button with the bitmap style and a bitmap static show the bitmap file their text names,
// and a new text replaces it; the button stays system-drawn.
TEST(ControlStatements, BitmapButtonAndStaticShowTheFileTheirTextNames) {
  // Both files hold the same bytes under different names, so changing the text swaps in a bitmap
  // loaded from a different file.
  std::string first = WriteBitmapFile("vantor-first.bmp"),
              second = WriteBitmapFile("vantor-second.bmp");
  // Style 128 on the button is BS_BITMAP, and style 14 on the static is SS_BITMAP's value. Both
  // titles are the path of the first file.
  std::string source =
      "DEFINE w:WINDOW\nWINDOW_OPEN w,0,0,200,100,0,0,\"Bitmaps\",Ev\n"
      "CONTROL_ADD w,\"B," +
      first + ",10,10,40,40,128,1\",\"T," + first +
      ",60,10,40,40,14,2\"\n"
      "END\nEv:\nRETURN 0\n";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HWND button = ::GetDlgItem(wnd->m_hWnd, 2025), label = ::GetDlgItem(wnd->m_hWnd, 2026);
  // The handle the button shows now is kept so the test can confirm it was deleted after the text
  // change.
  HGDIOBJ shown = reinterpret_cast<HGDIOBJ>(::SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(::SendMessageA(label, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  // Masking BS_TYPEMASK as well leaves only BS_BITMAP, so the type bits are those of a plain push
  // button, not BS_OWNERDRAW.
  EXPECT_EQ(::GetWindowLongA(button, GWL_STYLE) & (BS_TYPEMASK | BS_BITMAP), BS_BITMAP);
  ::SetWindowTextA(button, second.c_str());
  HGDIOBJ replaced =
      reinterpret_cast<HGDIOBJ>(::SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
  EXPECT_NE(replaced, nullptr);
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(::GetObjectType(shown), 0u);  // the first bitmap was deleted
  ::DeleteFileA(first.c_str());
  ::DeleteFileA(second.c_str());
}
#endif
