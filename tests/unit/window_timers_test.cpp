// Timers under Wine: a 50 ms timer reaches the handler routine while the program waits
// (WAIT_UNTIL, a modal dialog), and no tick comes after TIMER_STOP or after its window
// closed. The program itself waits on afterwards, counting the ticks of a second timer: six
// more intervals in which a timer still running would have ticked.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "tests/unit/window_helpers.h"

// The default timer id is 1; a second TIMER_START of the same id replaces the first.
TEST(WindowTimers, TicksReachTheWaitingProgramAndStopWithTimerStop) {
  const char source[] = R"(DEFINE w:WINDOW
DEFINE ticks, clock, ticksAtStop:INT
WINDOW_OPEN w,0,0,200,100,0,0,"Timer",Ev
TIMER_START w,5000
TIMER_START w,50
WAIT_UNTIL ticks > 2
TIMER_STOP w
ticksAtStop = ticks
TIMER_START w,50,9
WAIT_UNTIL clock > 5
TIMER_STOP w,9
END
Ev:
IF EV_MESSAGE = 275
  IF EV_WPARAM = 1 THEN ticks = ticks + 1
  IF EV_WPARAM = 9 THEN clock = clock + 1
END IF
RETURN 0
)";
  TestVantor vm(Compiled(source));
  DWORD start = ::GetTickCount();
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_LT(::GetTickCount() - start, 4000u);  // the 50 ms timer replaced the 5 s one
  EXPECT_EQ(ValueOf<int32_t>(vm, "ticksAtStop"), 3);
  EXPECT_EQ(ValueOf<int32_t>(vm, "clock"), 6);
  EXPECT_EQ(ValueOf<int32_t>(vm, "ticks"), 3);
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(::KillTimer(wnd->m_hWnd, 1));  // no such timer any more
  EXPECT_FALSE(::KillTimer(wnd->m_hWnd, 9));
}

// A timer of a window that closes goes with it, while another window's timer runs on.
TEST(WindowTimers, ATimerStopsWithItsWindow) {
  const char source[] = R"(DEFINE w, v:WINDOW
DEFINE ticks, clock:INT
WINDOW_OPEN w,0,0,200,100,0,0,"Closing",Ev
WINDOW_OPEN v,220,0,200,100,0,0,"Staying",Other
TIMER_START w,50,7
WAIT_UNTIL ticks > 2
WINDOW_CLOSE w
TIMER_START v,50,2
WAIT_UNTIL clock > 5
TIMER_STOP v,2
END
Ev:
IF EV_MESSAGE = 275
  IF EV_WPARAM = 7 THEN ticks = ticks + 1
END IF
RETURN 0
Other:
IF EV_MESSAGE = 275
  IF EV_WPARAM = 2 THEN clock = clock + 1
END IF
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(WindowOf(vm, "w"), nullptr);
  EXPECT_EQ(ValueOf<int32_t>(vm, "clock"), 6);
  EXPECT_EQ(ValueOf<int32_t>(vm, "ticks"), 3);
}

// A modal dialog's own wait delivers its timer; the handler ends the dialog on the third
// tick, and the timer is gone with the dialog.
TEST(WindowTimers, TicksReachAModalDialogAndEndWithIt) {
  const char source[] = R"(DEFINE d:DIALOG
DEFINE w:WINDOW
DEFINE ticks, clock, result:INT
DIALOG_CREATE d,0,0,200,100,0,0,"Modal",OnModal
CONTROL_ADD d,"B,OK,10,10,60,20,0,1"
result = DIALOG_RUN_MODAL(d)
WINDOW_OPEN w,0,0,200,100,0,0,"After",Ev
TIMER_START w,50,5
WAIT_UNTIL clock > 5
END
OnModal:
IF EV_MESSAGE = 272 THEN TIMER_START d,50,3
IF EV_MESSAGE = 275
  IF EV_WPARAM = 3 THEN ticks = ticks + 1
  IF ticks = 3 THEN DIALOG_CLOSE d,ticks
END IF
RETURN 0
Ev:
IF EV_MESSAGE = 275 THEN clock = clock + 1
RETURN 0
)";
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "result"), 3);
  EXPECT_EQ(ValueOf<int32_t>(vm, "clock"), 6);
  EXPECT_EQ(ValueOf<int32_t>(vm, "ticks"), 3);
}
#endif
