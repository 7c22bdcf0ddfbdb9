// Drawn areas reach the screen together within a frame: a long drawing loop is complete on
// the screen when the program next waits, and a drawing shows while the program computes.
// The screen is read by a probe statement (the handler of CLS, which these programs do not
// otherwise use) at the moment the program runs it.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "tests/unit/window_helpers.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0);

class ScreenProbe : public TestVantor {
 public:
  using TestVantor::TestVantor;
  void Install() { handlers[OP_CLS] = static_cast<Handler>(&ScreenProbe::Probe); }

  // What the screen shows now: the red pixels of the area, whether the marker is there.
  Statement *Probe(Statement *st) {
    CVantorWnd *wnd = WindowOf(*this, "w");
    if (wnd == nullptr) return Error(E_NULL_WINDOW);
    if (probes++ == 0) firstProbe = ::GetTickCount();
    red = ScreenPixelsOf(wnd->m_hWnd, area, kRed);
    marker = ScreenPixel(wnd->m_hWnd, markerAt.x, markerAt.y);
    bool done =
        stopWhenSeen && (marker == markerColor || ::GetTickCount() - firstProbe > kDeadline);
    return done ? nullptr : st;  // no error: the run ends quietly
  }

  static constexpr DWORD kDeadline = 5000;
  RECT area = {};
  POINT markerAt = {};
  COLORREF markerColor = 0;
  bool stopWhenSeen = false;
  int probes = 0;
  DWORD firstProbe = 0;
  int red = 0;
  COLORREF marker = 0;
};

}  // namespace

// 100,000 one-pixel lines fill 400 x 250 pixels, then a green line marks the end; the timer's
// first tick, handled while the program waits, finds all of them on the screen.
TEST(DrawShowing, LongDrawingLoopIsCompleteWhenTheProgramWaits) {
  ScreenProbe vm(Compiled(R"(DEFINE w:WINDOW
DEFINE r, x, ticks:INT
WINDOW_OPEN w,0,0,440,360,0,0,"Lines",OnEvent
TIMER_START w,1
FOR r = 0 TO 249
  FOR x = 0 TO 399
    DRAW_LINE w,x,r,x + 1,r,255
  NEXT x
NEXT r
DRAW_LINE w,0,300,400,300,65280
WAIT_UNTIL ticks > 0
TIMER_STOP w
END
OnEvent:
IF EV_MESSAGE = 275
  CLS
  ticks = ticks + 1
END IF
RETURN 0
)"));
  vm.Install();
  vm.area = {0, 0, 400, 250};
  vm.markerAt = {200, 300};
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(vm.probes, 1);
  EXPECT_EQ(vm.red, 400 * 250);
  EXPECT_EQ(vm.marker, kGreen);
}

// One line, then a loop that only computes: the line reaches the screen while it runs.
TEST(DrawShowing, DrawingShowsWhileTheProgramComputes) {
  ScreenProbe vm(Compiled(R"(DEFINE w:WINDOW
DEFINE k:INT
WINDOW_OPEN w,0,0,200,100,0,0,"Frame",OnEvent
DRAW_LINE w,10,10,110,10,255
DO
  k = k + 1
  CLS
UNTIL k < 0
END
OnEvent:
RETURN 0
)"));
  vm.Install();
  vm.area = {10, 10, 110, 11};
  vm.markerAt = {60, 10};
  vm.markerColor = kRed;
  vm.stopWhenSeen = true;
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(vm.marker, kRed) << "not shown within " << ScreenProbe::kDeadline << " ms";
  EXPECT_EQ(vm.red, 100);
}
#endif
