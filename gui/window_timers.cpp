// Window timers. Windows sends the timer's message to the window, and the window hands it to
// the program's handler routine like any other message, wherever the program waits
// (EVENT_WAIT, WAITUNTIL, a modal dialog). A window that closes takes its timers with it.
#include "gui/window_objects.h"

namespace {

constexpr int32_t kDefaultTimer = 1;

// The window of argument 0 and the timer id of argument index (1 when there is none).
HWND TimerWindow(Vantor *vm, Statement *st, int index, UINT_PTR *timer) {
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(vm, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  int32_t id = kDefaultTimer;
  if (index < st->count) {
    if (vm->FetchArg(&a, st, index, WANT_NUMBER) == nullptr) return nullptr;
    id = a.int32;
  }
  *timer = static_cast<UINT_PTR>(static_cast<uint32_t>(id));
  return wnd->m_hWnd;
}

}  // namespace

// TIMER_START window, interval in milliseconds [, timer id]   -- the same id again replaces
// the timer. The handler routine gets message 275 with the timer id in EV_WPARAM.
// A negative interval is E_OUT_OF_RANGE (Windows would take it as some 25 days).
Statement *Vantor::TimerStart(Statement *st) {
  if (st->count != 2 && st->count != 3) return Error(E_ARG_COUNT);
  ArgValue a;
  if (WindowOrDialogArgument(this, st, 0, &a) == nullptr) return nullptr;
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  int32_t interval = a.int32;
  UINT_PTR timer;
  HWND hwnd = TimerWindow(this, st, 2, &timer);
  if (hwnd == nullptr) return nullptr;
  if (interval < 0) return Error(E_OUT_OF_RANGE);
  ::SetTimer(hwnd, timer, static_cast<UINT>(interval), nullptr);
  return st;
}

// TIMER_STOP window [, timer id]
Statement *Vantor::TimerStop(Statement *st) {
  if (st->count != 1 && st->count != 2) return Error(E_ARG_COUNT);
  UINT_PTR timer;
  HWND hwnd = TimerWindow(this, st, 1, &timer);
  if (hwnd == nullptr) return nullptr;
  ::KillTimer(hwnd, timer);
  return st;
}
