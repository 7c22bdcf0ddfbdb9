// Event delivery under Wine: messages of a program window run its handler routine with the
// event slots, put the slots back afterwards, and the routine's answer reaches Windows where
// the window does not answer the message itself.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "tests/unit/window_helpers.h"

namespace {

// The handler copies the slots of each kind of event into globals. A mouse press first lets
// the queued events run (EVENT_WAIT 1), then reads its own slots again.
const char kEvents[] = R"(DEFINE w:WINDOW
DEFINE mx, my, mk, again, key, sized, sizeWindow, created, closer, nested:INT
WINDOW_OPEN w,0,0,200,120,0,0,"Events",OnEvent
END
OnEvent:
IF EV_MESSAGE = 1 THEN created = created + 1
IF EV_MESSAGE = EVT_SIZE
  sized = sized + 1
  sizeWindow = EV_WINDOW
END IF
IF EV_MESSAGE = 256
  key = EV_WPARAM
  nested = mx
  RETURN 7
END IF
IF EV_MESSAGE = 12 THEN RETURN 1
IF EV_MESSAGE = 513
  mx = EV_X
  my = EV_Y
  mk = EV_LPARAM
  EVENT_WAIT 1
  again = EV_X * 1000 + EV_Y
END IF
IF EV_MESSAGE = EVT_CLOSE_REQUEST
  closer = EV_WINDOW
  WINDOW_CLOSE EV_WINDOW
END IF
RETURN 0
)";

int32_t Low32(uintptr_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace

TEST(WindowEvents, CreationAndSizeReachTheRoutineWhileTheWindowOpens) {
  TestVantor vm(Compiled(kEvents));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(ValueOf<int32_t>(vm, "created"), 1);
  EXPECT_GE(ValueOf<int32_t>(vm, "sized"), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "sizeWindow"), Low32(reinterpret_cast<uintptr_t>(wnd)));
  EXPECT_EQ(vm.openWindows.Count(), 1);
}

// Mouse down at (10, 20) with a key, while a key press waits in the queue: the press runs
// nested inside the mouse handler, which afterwards reads its own slots again; outside any
// handler the slots hold what they held before.
TEST(WindowEvents, SlotsInsideNestedHandlersAndAfter) {
  TestVantor vm(Compiled(kEvents));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  for (int slot : {EV_MESSAGE, EV_WPARAM, EV_LPARAM, EV_X, EV_Y, EV_WINDOW}) vm.constants[slot] = 77;
  ::PostMessageA(wnd->m_hWnd, WM_KEYDOWN, 'Q', 0);
  ::SendMessageA(wnd->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
  EXPECT_EQ(vm.errorCode, 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "mx"), 10);
  EXPECT_EQ(ValueOf<int32_t>(vm, "my"), 20);
  EXPECT_EQ(ValueOf<int32_t>(vm, "mk"), MK_LBUTTON);
  EXPECT_EQ(ValueOf<int32_t>(vm, "key"), 'Q');
  EXPECT_EQ(ValueOf<int32_t>(vm, "nested"), 10);  // the key ran inside the mouse handler
  EXPECT_EQ(ValueOf<int32_t>(vm, "again"), 10020);
  for (int slot : {EV_MESSAGE, EV_WPARAM, EV_LPARAM, EV_X, EV_Y, EV_WINDOW}) EXPECT_EQ(vm.constants[slot], 77);
}

// WM_SETTEXT is not the window's own business: the routine's 1 replaces the default
// processing, so the title stays. WM_KEYDOWN is: its 7 does not reach Windows.
TEST(WindowEvents, TheRoutinesAnswerReplacesDefaultProcessingOnlyWhereTheWindowDoesNotAnswer) {
  TestVantor vm(Compiled(kEvents));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(::SendMessageA(wnd->m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Changed")), 1);
  char title[32] = {};
  ::GetWindowTextA(wnd->m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "Events");
  EXPECT_EQ(::SendMessageA(wnd->m_hWnd, WM_KEYDOWN, 'A', 0), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "key"), 'A');
}

// WM_CLOSE only asks: the request travels through the queue to EVENT_WAIT, whose routine
// closes the window through the event-window constant.
TEST(WindowEvents, CloseRequestReachesTheRoutineThroughEventWait) {
  TestVantor vm(Compiled(kEvents));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HWND hwnd = wnd->m_hWnd;
  int32_t object = Low32(reinterpret_cast<uintptr_t>(wnd));
  ::SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(::IsWindow(hwnd));
  for (int i = 0; i < 100 && ::IsWindow(hwnd); ++i) ASSERT_TRUE(HandleQueuedEvent(vm));
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(ValueOf<int32_t>(vm, "closer"), object);
  EXPECT_EQ(ValueOf<uintptr_t>(vm, "w"), 0u);
  EXPECT_TRUE(vm.openWindows.IsEmpty());
}

namespace {

BOOL CALLBACK FindWaiting(HWND hwnd, LPARAM found) {
  char title[16] = {};
  ::GetWindowTextA(hwnd, title, sizeof title);
  if (lstrcmpA(title, "Waiting") != 0) return TRUE;
  *reinterpret_cast<HWND *>(found) = hwnd;
  return FALSE;
}

// Posts, from inside the program's wait, a click and a close to this thread's window titled
// "Waiting" (tests run in parallel: another process may have one of the same title).
void CALLBACK PokeWaitingWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND hwnd = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindWaiting, reinterpret_cast<LPARAM>(&hwnd));
  if (hwnd == nullptr) return;
  ::KillTimer(nullptr, timer);
  ::PostMessageA(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
  ::PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace

// WAIT_UNTIL lets events run until its condition holds; the close request the click's
// neighbour posts is not lost among the thread's other messages.
TEST(WindowEvents, WaitUntilPumpsEventsUntilTheConditionHolds) {
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
DEFINE done, clicks:INT
WINDOW_OPEN w,0,0,100,100,0,0,"Waiting",OnEvent
WAIT_UNTIL done
PRINT "clicks ", clicks
END
OnEvent:
IF EV_MESSAGE = 513 THEN clicks = clicks + 1
IF EV_MESSAGE = EVT_CLOSE_REQUEST
  done = 1
  WINDOW_CLOSE w
END IF
RETURN
)"));
  UINT_PTR timer = ::SetTimer(nullptr, 0, 10, PokeWaitingWindow);
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  ::KillTimer(nullptr, timer);
  EXPECT_EQ(vm.output, "clicks 1 \n");
  HWND left = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindWaiting, reinterpret_cast<LPARAM>(&left));
  EXPECT_EQ(left, nullptr);
}

// A routine that fails inside an event stops the program at the routine's line.
TEST(WindowEvents, AFailingHandlerReportsItsOwnLine) {
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
DEFINE zero:INT
WINDOW_OPEN w,0,0,100,100,0,0,"Waiting",OnEvent
WAIT_UNTIL 0
END
OnEvent:
IF EV_MESSAGE = 513
  zero = 1 / zero
END IF
RETURN
)"));
  UINT_PTR timer = ::SetTimer(nullptr, 0, 10, PokeWaitingWindow);
  EXPECT_FALSE(vm.InitAndRun());
  ::KillTimer(nullptr, timer);
  EXPECT_EQ(vm.errorCode, E_DIVISION_BY_ZERO);
  EXPECT_NE(vm.report.find("Line number: 8\n"), std::string::npos) << vm.report;
}

struct WindowErrorCase {
  const char *statement;
  int error;
};

// Window statements given what is not an open window.
const WindowErrorCase kWindowErrors[] = {
    {"WINDOW_CLOSE v", E_NULL_WINDOW},
    {"WINDOW_CLOSE 4096", E_NULL_WINDOW},
    {"WINDOW_CENTER 99", E_NULL_WINDOW},
    {"SET_OUTPUT_WINDOW 1234", E_NULL_WINDOW},
    {"WINDOW_OPEN w,0,0,10,10,0,0,\"x\",E", E_WINDOW_ALREADY_OPEN},
    {"WINDOW_OPEN i,0,0,10,10,0,0,\"x\",E", E_TYPE_MISMATCH},
    {"WINDOW_OPEN v,0,0,10,10,0,0,\"x\",i", E_TYPE_MISMATCH},
    {"WINDOW_OPEN v,0,0,10,10,0,0,\"x\"", E_ARG_COUNT},
    {"EVENT_WAIT 1,2", E_SYNTAX},
    {"WINDOW_CLOSE w", 0},
};

TEST(WindowEvents, StatementsRejectWhatIsNoOpenWindow) {
  for (const WindowErrorCase &c : kWindowErrors) {
    SCOPED_TRACE(c.statement);
    TestVantor vm(Compiled(std::string("DEFINE w, v:WINDOW\nDEFINE i:INT\n"
                                       "WINDOW_OPEN w,0,0,50,50,0,0,\"Open\",E\nSET_OUTPUT_WINDOW 0\n") +
                           c.statement + "\nEND\nE:\nRETURN\n"));
    vm.InitAndRun();
    EXPECT_EQ(vm.errorCode, c.error);
  }
}

// An MDI frame gets its client; a window opened with the frame as parent is an MDI child
// inside the client, and closing it goes through the client.
TEST(WindowEvents, MdiFrameAndChild) {
  TestVantor vm(Compiled(R"(DEFINE frame, child:WINDOW
WINDOW_OPEN frame,0,0,400,300,32,0,"Frame",E
WINDOW_OPEN child,10,10,150,100,0,frame,"Child",E
WINDOW_CENTER child
END
E:
RETURN
)"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *frame = WindowOf(vm, "frame");
  CVantorWnd *child = WindowOf(vm, "child");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(frame->IsMdiFrame());
  EXPECT_EQ(child->GetParent(), frame->m_pClient->m_hWnd);
  EXPECT_TRUE(child->IsMdiChild());
  EXPECT_NE(::GetMenu(frame->m_hWnd), nullptr);
  HWND hwnd = child->m_hWnd;
  Statement *st = vm.NewStatement(kMaxArgs);
  st->count = 1;
  st->kinds[0] = KIND_NAME;
  snprintf(st->args[0], kArgSlotSize, "child");
  EXPECT_NE(vm.WindowClose(st), nullptr);
  vm.FreeStatement(st);
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(vm.openWindows.Count(), 1);
}
#endif
