// Window utilities under Wine: flood fill and pen styles read back pixel by pixel, the drawing
// context a program holds, the value kept per window, cursor, icon, window colour, text size,
// the drawing position, and messages sent to controls.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/window_helpers.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

void SetInt(Vantor &vm, const char *name, int32_t value) {
  Variable *v = vm.FindVariable(name, nullptr, false);
  ASSERT_NE(v, nullptr);
  memcpy(v->data, &value, sizeof value);
}

int32_t HandleBits(const void *h) {
  return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)));
}

}  // namespace

// A red rectangle outline, filled green from inside, then its border filled blue from a
// border pixel: the inside only, then the border only.
TEST(WindowUtilities, FloodFillFillsTheConnectedAreaOnly) {
  const char source[] = R"(DEFINE w:WINDOW
WINDOW_OPEN w,0,0,300,200,0,0,"Fill",Ev
DRAW_RECT w,20,20,60,40,255
FLOOD_FILL w,40,30,65280
FLOOD_FILL w,20,20,16711680
END
Ev:
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HWND hwnd = wnd->m_hWnd;
  ::UpdateWindow(hwnd);
  const COLORREF back = wnd->m_crBack;
  RECT client;
  ::GetClientRect(hwnd, &client);
  EXPECT_EQ(ScreenPixelsOf(hwnd, {21, 21, 79, 59}, kGreen), 58 * 38);  // all of the inside
  EXPECT_EQ(ScreenPixelsOf(hwnd, {20, 20, 80, 21}, kBlue), 60);        // the top edge
  EXPECT_EQ(ScreenPixelsOf(hwnd, {20, 20, 80, 60}, kBlue), 2 * 60 + 2 * 38);
  EXPECT_EQ(ScreenPixelsOf(hwnd, {20, 20, 80, 60}, kRed), 0);
  EXPECT_EQ(ScreenPixelsOf(hwnd, {0, 0, client.right, 20}, back),
            client.right * 20);  // nothing outside
  EXPECT_EQ(ScreenPixelsOf(hwnd, {80, 20, client.right, 60}, back), (client.right - 80) * 40);
}

// Each style draws a 180-pixel black line: solid has no gap, the broken styles have gaps,
// the null style draws nothing; the style takes effect with the next pen, not before.
TEST(WindowUtilities, PenStylesDrawWhatTheyName) {
  struct Case {
    int style;
    int least, most;  // black pixels of the line
  };
  const Case cases[] = {{0, 180, 180}, {1, 60, 170}, {2, 30, 170},
                        {3, 60, 170},  {4, 60, 170}, {5, 0, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.style);
    std::string source =
        "DEFINE w:WINDOW\nWINDOW_OPEN w,0,0,300,200,0,0,\"Pen\",Ev\nSET_LINE_STYLE w," +
        std::to_string(c.style) + ",1\nDRAW_LINE w,10,100,190,100,0\nEND\nEv:\nRETURN 0\n";
    TestVantor vm(Compiled(source));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    CVantorWnd *wnd = WindowOf(vm, "w");
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_nPenStyle, c.style);
    ::UpdateWindow(wnd->m_hWnd);
    int black = ScreenPixelsOf(wnd->m_hWnd, {10, 100, 190, 101}, RGB(0, 0, 0));
    EXPECT_GE(black, c.least);
    EXPECT_LE(black, c.most);
  }
}

// Two GET_DRAWING_DC and one release keep the context; the outermost release frees it and
// the line drawn inside it is on screen.
TEST(WindowUtilities, NestedDrawingContextsAreKeptUntilTheOutermostRelease) {
  const char source[] = R"(DEFINE w:WINDOW
DEFINE h1, h2:INT
WINDOW_OPEN w,0,0,300,200,0,0,"Held",Ev
h1 = GET_DRAWING_DC(w)
h2 = GET_DRAWING_DC(w)
DRAW_LINE w,0,150,100,150,255
RELEASE_DRAWING_DC w,h2
END
Ev:
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  int32_t h1 = ValueOf<int32_t>(vm, "h1");
  HDC dc = reinterpret_cast<HDC>(static_cast<intptr_t>(h1));
  EXPECT_EQ(ValueOf<int32_t>(vm, "h2"), h1);
  EXPECT_EQ(wnd->m_nDrawDepth, 1);
  ASSERT_NE(wnd->m_pDrawDC, nullptr);
  EXPECT_EQ(HandleBits(wnd->m_pDrawDC->GetSafeHdc()), h1);
  EXPECT_EQ(::GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_FALSE(RunLine(vm, "RELEASE_DRAWING_DC w,h1 + 1"));  // not the context held
  EXPECT_EQ(vm.errorCode, E_OUT_OF_RANGE);
  EXPECT_EQ(wnd->m_nDrawDepth, 1);
  ASSERT_TRUE(RunLine(vm, "RELEASE_DRAWING_DC w,h1")) << int{vm.errorCode};
  EXPECT_EQ(wnd->m_nDrawDepth, 0);
  EXPECT_EQ(wnd->m_pDrawDC, nullptr);
  EXPECT_EQ(::GetObjectType(dc), 0u);  // freed
  ::UpdateWindow(wnd->m_hWnd);
  EXPECT_EQ(ScreenPixelsOf(wnd->m_hWnd, {0, 150, 100, 151}, kRed), 100);
  EXPECT_FALSE(RunLine(vm, "RELEASE_DRAWING_DC w,h1"));  // nothing held any more
  EXPECT_EQ(vm.errorCode, E_OUT_OF_RANGE);
}

// A POINTER kept with a window and read back into another points to the same variable; INT
// and UINT values come back as they went; a window's value goes with the window.
TEST(WindowUtilities, WindowDataKeepsValuesAndPointersUntilTheWindowCloses) {
  const char source[] = R"(DEFINE w, v:WINDOW
DEFINE target, n, back, gone, reopened:INT
DEFINE big, bigBack:UINT
DEFINE p, q:POINTER
target = 42
p = target
WINDOW_OPEN w,0,0,200,100,0,0,"Data",Ev
WINDOW_OPEN v,0,0,200,100,0,0,"More",Ev
SET_WINDOW_DATA w,p
GET_WINDOW_DATA w,q
n = -7
SET_WINDOW_DATA v,n
GET_WINDOW_DATA v,back
big = 4000000000
SET_WINDOW_DATA v,big
GET_WINDOW_DATA v,bigBack
WINDOW_CLOSE v
WINDOW_OPEN v,0,0,200,100,0,0,"Again",Ev
reopened = 99
GET_WINDOW_DATA v,reopened
END
Ev:
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  Variable *target = vm.FindVariable("target", nullptr, false);
  Variable *p = vm.FindVariable("p", nullptr, false);
  Variable *q = vm.FindVariable("q", nullptr, false);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(p->target, target);
  EXPECT_EQ(q->target, target);
  EXPECT_EQ(LoadHandle(q->data), reinterpret_cast<uintptr_t>(target->data));
  CVantorWnd *w = WindowOf(vm, "w");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(::GetWindowLongPtrA(w->m_hWnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(target));
  EXPECT_EQ(ValueOf<int32_t>(vm, "back"), -7);
  EXPECT_EQ(ValueOf<uint32_t>(vm, "bigBack"), 4000000000u);
  EXPECT_EQ(ValueOf<int32_t>(vm, "reopened"), 0);
  // the window's value is gone with it: reading it from the closed window is error 25
  ASSERT_TRUE(RunLine(vm, "WINDOW_CLOSE w"));
  EXPECT_FALSE(RunLine(vm, "GET_WINDOW_DATA w,q"));
  EXPECT_EQ(vm.errorCode, E_NULL_WINDOW);
}

// Cursor, icon, dialog keys, window colour, text size and the drawing and caret positions,
// each read back through the window or the Windows API.
TEST(WindowUtilities, SettingsAndMeasurementsReadBackThroughWindows) {
  HCURSOR cross = ::LoadCursorA(nullptr, IDC_CROSS);
  HICON icon = ::LoadIconA(nullptr, IDI_APPLICATION);
  std::string source =
      "DEFINE w:WINDOW\nDEFINE tw, th, th2, px, py, cx, cy:INT\n"
      "WINDOW_OPEN w,0,0,300,200,0,0,\"Utilities\",Ev\n"
      "DRAW_LINE w,0,0,33,44,0\nGET_PEN_POSITION w,px,py\n"
      "GET_TEXT_SIZE w,\"Hello there\",tw,th\nGET_TEXT_SIZE w,\"Hello there\",0,th2\n"
      "SET_CURSOR w,2," +
      std::to_string(HandleBits(cross)) + "\n" + "SET_WINDOW_ICON w," +
      std::to_string(HandleBits(icon)) + "\n" +
      "SET_DIALOG_KEYS w,1\nDRAW_LINE w,0,100,200,100,0\nSET_WINDOW_COLOR w,16711680\n"
      "GET_CARET_POSITION w,cx,cy\nEND\nEv:\nRETURN 0\n";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HWND hwnd = wnd->m_hWnd;
  EXPECT_EQ(ValueOf<int32_t>(vm, "px"), 33);
  EXPECT_EQ(ValueOf<int32_t>(vm, "py"), 44);
  HDC screen = ::GetDC(hwnd);
  HGDIOBJ previous = ::SelectObject(screen, wnd->m_font.GetSafeHandle());
  SIZE size = {};
  ::GetTextExtentPoint32A(screen, "Hello there", 11, &size);
  ::SelectObject(screen, previous);
  ::ReleaseDC(hwnd, screen);
  EXPECT_EQ(ValueOf<int32_t>(vm, "tw"), size.cx);
  EXPECT_EQ(ValueOf<int32_t>(vm, "th"), size.cy);
  EXPECT_EQ(ValueOf<int32_t>(vm, "th2"), size.cy);  // a literal width is left out
  EXPECT_GT(size.cx, 20);
  EXPECT_EQ(wnd->m_hCursor, cross);
  EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0)), icon);
  EXPECT_TRUE(wnd->m_bDialogKeys);
  EXPECT_EQ(wnd->m_crBack, kBlue);
  ::UpdateWindow(hwnd);
  EXPECT_EQ(ScreenPixelsOf(hwnd, {0, 100, 200, 101}, kBlue), 200);  // the line is cleared
  EXPECT_EQ(BackBufferPixel(wnd, 100, 100), kBlue);
  POINT caret = {};
  ::GetCaretPos(&caret);
  EXPECT_EQ(ValueOf<int32_t>(vm, "cx"), caret.x);
  EXPECT_EQ(ValueOf<int32_t>(vm, "cy"), caret.y);
  // the font statement finds its control through the same lookup
  ASSERT_TRUE(RunLine(vm, "CONTROL_ADD w,\"E,,10,10,100,20,0,4\""));
  ASSERT_TRUE(RunLine(vm, "SET_FONT w,\"Arial\",14,700,0,4"));
  HFONT font = reinterpret_cast<HFONT>(::SendMessageA(::GetDlgItem(hwnd, 2028), WM_GETFONT, 0, 0));
  LOGFONTA logical = {};
  ASSERT_NE(font, nullptr);
  ASSERT_NE(::GetObjectA(font, sizeof logical, &logical), 0);
  EXPECT_EQ(logical.lfWeight, 700);
  EXPECT_FALSE(RunLine(vm, "SET_FONT w,\"Arial\",14,700,0,99"));
  EXPECT_EQ(vm.errorCode, E_CONTROL_NOT_FOUND);
  ASSERT_TRUE(RunLine(vm, "SET_CURSOR w,0"));
  EXPECT_EQ(wnd->m_hCursor, ::LoadCursorA(nullptr, IDC_WAIT));
  ASSERT_TRUE(RunLine(vm, "SET_CURSOR w"));
  EXPECT_EQ(wnd->m_hCursor, ::LoadCursorA(nullptr, IDC_ARROW));
}

// SEND_MESSAGE to a control by id and by a window handle in an INT variable, a string the
// message fills, and a control that the program destroyed with a message.
TEST(WindowUtilities, SendMessageReachesControlsAndNotDestroyedOnes) {
  const char source[] = R"(DEFINE w:WINDOW
DEFINE h, n, length:INT
DEFINE s:STRING
WINDOW_OPEN w,0,0,300,200,0,0,"Send",Ev
CONTROL_ADD w,"E,,10,10,100,20,0,6"
SET_CONTROL_TEXT w,6,"typed"
length = SEND_MESSAGE(w,14,0,0,6)
n = SEND_MESSAGE(w,13,100,s,6)
END
Ev:
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(ValueOf<int32_t>(vm, "length"), 5);
  EXPECT_EQ(ValueOf<int32_t>(vm, "n"), 5);
  EXPECT_EQ(TextOf(vm, "s"), "typed");
  HWND edit = ::GetDlgItem(wnd->m_hWnd, 2030);
  SetInt(vm, "h", HandleBits(edit));
  ASSERT_TRUE(RunLine(vm, "n = SEND_MESSAGE(h,12,0,\"by handle\")")) << int{vm.errorCode};
  char text[32] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "by handle");
  ASSERT_TRUE(RunLine(vm, "n = SEND_MESSAGE(w,16,0,0,6)"));  // WM_CLOSE destroys the control
  EXPECT_FALSE(::IsWindow(edit));
  EXPECT_FALSE(RunLine(vm, "n = SEND_MESSAGE(w,14,0,0,6)"));
  EXPECT_EQ(vm.errorCode, E_CONTROL_NOT_FOUND);
  EXPECT_FALSE(RunLine(vm, "n = SEND_MESSAGE(h,14,0,0)"));
  EXPECT_EQ(vm.errorCode, E_NULL_WINDOW);
}
#endif
