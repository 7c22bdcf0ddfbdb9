// Drawing in a program window under Wine: what the statements draw lands in the back buffer,
// reaches the screen, and GET_PIXEL reads it back; the drawing state persists.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <winternl.h>

#include "tests/unit/window_helpers.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

const char kDrawing[] = R"(DEFINE w:WINDOW
DEFINE opened, c, green, white:INT
WINDOW_OPEN w,40,40,320,240,0,0,"Drawing",OnEvent
opened = SYSTEM_INT0
SET_PEN_COLOR w,MAKE_RGB(255,0,0)
DRAW_LINE w,10,10,110,10
DRAW_RECT w,20,40,50,30,MAKE_RGB(0,0,255),MAKE_RGB(0,255,0)
DRAW_MOVE_TO w,150,50
PRINT w,"Hello"
c = GET_PIXEL(w,60,10)
green = GET_PIXEL(w,45,55)
white = GET_PIXEL(w,300,200)
END
OnEvent:
RETURN
)";

struct PixelCase {
  const char *what;
  int x, y;
  COLORREF color;
};

// The red line, the rectangle's blue outline over its red border, its green fill, and the
// untouched background.
const PixelCase kPixels[] = {
    {"line", 60, 10, kRed},   {"line start", 10, 10, kRed}, {"outline left", 20, 55, kBlue},
    {"outline top", 45, 40, kBlue}, {"fill", 45, 55, kGreen}, {"background", 300, 200, kWhite},
    {"past the line", 110, 10, kWhite},
};

}  // namespace

TEST(WindowDrawing, ShapesReachBackBufferScreenAndGetPixel) {
  TestVantor vm(Compiled(kDrawing));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "opened"), 1);
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  ::RedrawWindow(wnd->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  for (const PixelCase &p : kPixels) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(BackBufferPixel(wnd, p.x, p.y), p.color);
    EXPECT_EQ(ScreenPixel(wnd->m_hWnd, p.x, p.y), p.color);
  }
  EXPECT_EQ(ValueOf<int32_t>(vm, "c"), static_cast<int32_t>(kRed));
  EXPECT_EQ(ValueOf<int32_t>(vm, "green"), static_cast<int32_t>(kGreen));
  EXPECT_EQ(ValueOf<int32_t>(vm, "white"), static_cast<int32_t>(kWhite));
  // the text is drawn at the position in the pen's colour, and moves the position on
  EXPECT_GT(ScreenPixelsOf(wnd->m_hWnd, {150, 50, 200, 70}, kRed), 5);
  EXPECT_EQ(ScreenPixelsOf(wnd->m_hWnd, {100, 50, 149, 70}, kRed), 0);
  EXPECT_GT(wnd->m_ptPen.x, 160);
  EXPECT_EQ(wnd->m_ptPen.y, 50);
}

// Only drawing statements show at once; a repaint after uncovering copies the back buffer.
TEST(WindowDrawing, RepaintCopiesTheBackBufferOverWhatTheScreenLost) {
  TestVantor vm(Compiled(kDrawing));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HDC dc = ::GetDC(wnd->m_hWnd);
  RECT all = {0, 0, 320, 240};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::ReleaseDC(wnd->m_hWnd, dc);
  EXPECT_EQ(ScreenPixel(wnd->m_hWnd, 60, 10), RGB(0, 0, 0));
  ::RedrawWindow(wnd->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(ScreenPixel(wnd->m_hWnd, 60, 10), kRed);
  EXPECT_EQ(ScreenPixel(wnd->m_hWnd, 45, 55), kGreen);
}

struct ShapeCase {
  const char *statement;
  int x, y;
  COLORREF color;  // at (x, y) afterwards
  int error;
};

// Argument counts of the shape statements: what is drawn, what is left, what fails.
const ShapeCase kShapes[] = {
    {"DRAW_CIRCLE w,100,100,20,255", 80, 100, kRed, 0},
    {"DRAW_CIRCLE w,100,100,20,255,65280", 100, 100, kGreen, 0},
    {"DRAW_CIRCLE w,100,100", 100, 100, kWhite, 0},
    {"DRAW_ELLIPSE w,50,50,100,40,16711680", 50, 70, kBlue, 0},
    {"DRAW_ELLIPSE w,50,50,100,40,255,65280,1", 100, 70, kWhite, E_SYNTAX},
    {"DRAW_RECT w,50,50,100,40,255,65280,1", 50, 50, kWhite, 0},
    {"DRAW_RECT w,50,50,100,40", 50, 60, RGB(0, 0, 0), 0},
    {"DRAW_RECT w,50,50", 50, 50, kWhite, E_ARG_COUNT},
    {"DRAW_PIXEL w,7,8,255", 7, 8, kRed, 0},
    {"DRAW_PIXEL w,7,8", 7, 8, RGB(0, 0, 0), 0},
    {"DRAW_LINE w,30,30", 29, 29, RGB(0, 0, 0), 0},
    {"DRAW_LINE w,5,5,30,5,255", 29, 5, kRed, 0},
    {"DRAW_LINE w", 0, 0, kWhite, E_ARG_COUNT},
    {"DRAW_MOVE_TO 0,1,2", 0, 0, kWhite, E_NULL_WINDOW},
    {"DRAW_LINE 12345,1,2", 0, 0, kWhite, E_NULL_WINDOW},
    {"SET_PEN_COLOR w", 0, 0, kWhite, E_ARG_COUNT},
};

TEST(WindowDrawing, ShapeStatementsByArgumentCount) {
  for (const ShapeCase &c : kShapes) {
    SCOPED_TRACE(c.statement);
    TestVantor vm(Compiled(std::string("DEFINE w:WINDOW\nWINDOW_OPEN w,0,0,200,200,0,0,\"S\",E\n") +
                           c.statement + "\nEND\nE:\nRETURN\n"));
    EXPECT_EQ(vm.InitAndRun(), c.error == 0);
    EXPECT_EQ(vm.errorCode, c.error);
    CVantorWnd *wnd = WindowOf(vm, "w");
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(BackBufferPixel(wnd, c.x, c.y), c.color);
  }
}

// A pen set while the window is held stays the window's; modes and colours persist, the
// colour of a line drawn in its own colour does not become the window's pen.
TEST(WindowDrawing, StatePersistsBetweenStatements) {
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
WINDOW_OPEN w,0,0,200,200,0,0,"State",E
SET_PEN_COLOR w,MAKE_RGB(0,0,255)
SET_BACK_MODE w,1
SET_TEXT_BACK_COLOR w,65280
SET_DRAW_MODE w,7
DRAW_LINE w,0,0,10,10,255
SET_FONT w,"Arial",12,700,1
END
E:
RETURN
)"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  LOGPEN pen;
  ASSERT_TRUE(wnd->m_pen.GetLogPen(&pen));
  EXPECT_EQ(pen.lopnColor, kBlue);
  EXPECT_EQ(wnd->m_nBkMode, TRANSPARENT);
  EXPECT_EQ(wnd->m_crTextBack, kGreen);
  EXPECT_EQ(wnd->m_nDrawMode, R2_XORPEN);
  EXPECT_EQ(wnd->m_ptPen.x, 10);
  LOGFONTA font;
  ASSERT_TRUE(wnd->m_font.GetLogFont(&font));
  HDC screen = ::GetDC(nullptr);
  EXPECT_EQ(font.lfHeight, -::MulDiv(12, ::GetDeviceCaps(screen, LOGPIXELSY), 72));
  ::ReleaseDC(nullptr, screen);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_TRUE(font.lfItalic);
  EXPECT_STREQ(font.lfFaceName, "Arial");
}

// What a statement draws with for itself (a line's colour, a rectangle's fill and outline)
// stays with it: the next statements draw with the window's pen and no fill.
TEST(WindowDrawing, AStatementsOwnColoursStayWithIt) {
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
WINDOW_OPEN w,0,0,200,200,0,0,"Own",E
SET_PEN_COLOR w,255
DRAW_LINE w,0,0,40,0,65280
DRAW_LINE w,0,5,40,5
DRAW_RECT w,50,50,20,20,16711680,65280
DRAW_RECT w,100,50,20,20
DRAW_LINE w,0,10,40,10
check = 1 / (GET_PIXEL(w,20,0) = 65280)
check = 1 / (GET_PIXEL(w,20,5) = 255)
check = 1 / (GET_PIXEL(w,60,60) = 65280)
check = 1 / (GET_PIXEL(w,100,60) = 255)
check = 1 / (GET_PIXEL(w,110,60) = GET_PIXEL(w,190,190))
check = 1 / (GET_PIXEL(w,20,10) = 255)
END
E:
RETURN
)"));
  EXPECT_TRUE(vm.InitAndRun()) << vm.report;
}

// Two nested acquisitions share one context; only the outer release keeps the pen.
TEST(WindowDrawing, NestedAcquisitionsShareTheContext) {
  TestVantor vm(Compiled("DEFINE w:WINDOW\nWINDOW_OPEN w,0,0,100,100,0,0,\"N\",E\nEND\nE:\nRETURN\n"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  CDC *outer = wnd->AcquireDrawDC();
  CDC *inner = wnd->AcquireDrawDC();
  EXPECT_EQ(inner, outer);
  HPEN red = ::CreatePen(PS_SOLID, 1, kRed);
  inner->SelectObject(red);
  wnd->KeepUntilReleased(red);
  wnd->ReleaseDrawDC(inner, TRUE);
  LOGPEN pen;
  ASSERT_TRUE(wnd->m_pen.GetLogPen(&pen));
  EXPECT_EQ(pen.lopnColor, RGB(0, 0, 0));
  wnd->ReleaseDrawDC(outer, TRUE);
  ASSERT_TRUE(wnd->m_pen.GetLogPen(&pen));
  EXPECT_EQ(pen.lopnColor, kRed);
  EXPECT_EQ(wnd->m_nDrawDepth, 0);
}

TEST(WindowDrawing, MakeRgbTakesTheLowByteOfEachPart) {
  const struct {
    const char *call;
    int32_t value;
  } cases[] = {{"MAKE_RGB(255,0,0)", 255}, {"MAKE_RGB(0,0,255)", 16711680}, {"MAKE_RGB(256,1,0)", 256},
               {"MAKE_RGB(18,52,86)", 0x563412}};
  for (const auto &c : cases) {
    TestVantor vm(Compiled(std::string("DEFINE c:INT\nc = ") + c.call + "\n"));
    ASSERT_TRUE(vm.InitAndRun()) << c.call;
    EXPECT_EQ(ValueOf<int32_t>(vm, "c"), c.value) << c.call;
  }
}

// Opening and closing many windows that draw, print and change fonts gives every GDI and
// window object back. The count is exact, so an object lost by each window shows as 200; more
// windows only make the test slow on a busy machine, where each costs Wine's server and the
// display several round trips.
TEST(WindowDrawing, ManyWindowsLeaveNoObjectsBehind) {
  const char *kLoop = R"(DEFINE w:WINDOW
DEFINE i:INT
FOR i = 1 TO COUNT
  WINDOW_OPEN w,0,0,120,80,0,0,"Leak",E
  SET_PEN_COLOR w,255
  DRAW_RECT w,5,5,50,30,255,65280
  SET_FONT w,"Arial",10,700
  PRINT w,"x"
  WINDOW_CLOSE w
NEXT i
END
E:
RETURN
)";
  RunLoopTimes(kLoop, "1");  // what the first window creates once for the process
  int gdi = GdiObjectCount();
  RunLoopTimes(kLoop, "200");
  EXPECT_EQ(GdiObjectCount(), gdi);
  EXPECT_GT(gdi, 0);
}
#endif
