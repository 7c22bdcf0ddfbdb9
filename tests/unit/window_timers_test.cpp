// Timers under Wine: a 50 ms timer reaches the handler routine while the program waits
// (WAITUNTIL, a modal dialog), and no tick comes after TIMER_STOP or after its window closed.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "tests/unit/window_helpers.h"

namespace {

// Handles the queued events of the program's windows, and the thread's other messages, for
// the time given: long enough for several more ticks of a 50 ms timer if it still ran.
void HandleEventsFor(Vantor &vm, DWORD milliseconds) {
  DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < milliseconds) {
    ASSERT_TRUE(HandleQueuedEvent(vm));
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

}  // namespace

// The default timer id is 1; a second TIMER_START of the same id replaces the first.
TEST(WindowTimers, TicksReachTheWaitingProgramAndStopWithTimerStop) {
  const char source[] = R"(DEFINE w:WINDOW
DEFINE ticks, otherId:INT
WINDOW_OPEN w,0,0,200,100,0,0,"Timer",Ev
TIMER_START w,5000
TIMER_START w,50
WAIT_UNTIL ticks > 2
TIMER_STOP w
END
Ev:
IF EV_MESSAGE = 275
  ticks = ticks + 1
  IF EV_WPARAM > 1 THEN otherId = otherId + 1
  IF EV_WPARAM < 1 THEN otherId = otherId + 1
END IF
RETURN 0
)";
  TestVantor vm(Compiled(source));
  DWORD start = ::GetTickCount();
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_LT(::GetTickCount() - start, 4000u);  // the 50 ms timer replaced the 5 s one
  EXPECT_EQ(ValueOf<int32_t>(vm, "ticks"), 3);
  EXPECT_EQ(ValueOf<int32_t>(vm, "otherId"), 0);
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HandleEventsFor(vm, 300);
  EXPECT_EQ(ValueOf<int32_t>(vm, "ticks"), 3);
  EXPECT_FALSE(::KillTimer(wnd->m_hWnd, 1));  // no such timer any more
}

// A timer of a window that closes goes with it; another window's timer keeps ticking.
TEST(WindowTimers, ATimerStopsWithItsWindow) {
  const char source[] = R"(DEFINE w, v:WINDOW
DEFINE ticks, others:INT
WINDOW_OPEN w,0,0,200,100,0,0,"Closing",Ev
WINDOW_OPEN v,220,0,200,100,0,0,"Staying",Other
TIMER_START w,50,7
WAIT_UNTIL ticks > 2
WINDOW_CLOSE w
TIMER_START v,50,2
END
Ev:
IF EV_MESSAGE = 275
  IF EV_WPARAM = 7 THEN ticks = ticks + 1
END IF
RETURN 0
Other:
IF EV_MESSAGE = 275
  IF EV_WPARAM = 2 THEN others = others + 1
END IF
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "ticks"), 3);
  EXPECT_EQ(WindowOf(vm, "w"), nullptr);
  DWORD start = ::GetTickCount();
  while (ValueOf<int32_t>(vm, "others") < 3 && ::GetTickCount() - start < 5000) HandleEventsFor(vm, 50);
  EXPECT_GE(ValueOf<int32_t>(vm, "others"), 3);  // events were handled all along
  EXPECT_EQ(ValueOf<int32_t>(vm, "ticks"), 3);
}

// A modal dialog's own wait delivers its timer; the handler ends the dialog on the third tick.
TEST(WindowTimers, TicksReachAModalDialog) {
  const char source[] = R"(DEFINE d:DIALOG
DEFINE ticks, result:INT
DIALOG_CREATE d,0,0,200,100,0,0,"Modal",OnModal
CONTROL_ADD d,"B,OK,10,10,60,20,0,1"
result = DIALOG_RUN_MODAL(d)
END
OnModal:
IF EV_MESSAGE = 272 THEN TIMER_START d,50,3
IF EV_MESSAGE = 275
  IF EV_WPARAM = 3 THEN ticks = ticks + 1
  IF ticks = 3 THEN DIALOG_CLOSE d,ticks
END IF
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "result"), 3);
  HandleEventsFor(vm, 300);
  EXPECT_EQ(ValueOf<int32_t>(vm, "ticks"), 3);
}
#endif
