// Scroll bars: a window's own bars by negative ids (-1 horizontal, any other the vertical),
// scroll bar controls by their program ids.
#include <climits>
#include <cstring>

#include "controls/control_lookup.h"
#include "gui/window_objects.h"

namespace {

constexpr int32_t kHorizontalBarId = -1;

// The bar a statement works on: a window and the bar kind that Windows' scroll functions take.
struct ScrollBar {
  HWND hwnd;
  int bar;
};

// The window of argument 0; nullptr with the error set.
CWnd *ScrollWindow(Vantor *vm, Statement *st) {
  ArgValue a;
  return WindowOrDialogArgument(vm, st, 0, &a);
}

// The bar of id: the window's own for a negative id, else the control, which must be a
// scroll bar.
bool ChooseBar(Vantor *vm, CWnd *wnd, int32_t id, ScrollBar *out) {
  if (id < 0) {
    *out = {wnd->m_hWnd, id == kHorizontalBarId ? SB_HORZ : SB_VERT};
    return true;
  }
  HWND control = FindControl(vm, wnd, id);
  if (control == nullptr) return false;
  if (!HasControlClass(control, "ScrollBar")) return vm->Error(E_WRONG_CONTROL_CLASS), false;
  *out = {control, SB_CTL};
  return true;
}

// The window, then the numbers of arguments 1 .. count - 1, then the bar of the id in n[0].
bool ScrollArguments(Vantor *vm, Statement *st, int32_t *n, ScrollBar *bar) {
  CWnd *wnd = ScrollWindow(vm, st);
  if (wnd == nullptr) return false;
  for (int i = 1; i < st->count; ++i) {
    ArgValue a;
    if (vm->FetchArg(&a, st, i, WANT_NUMBER) == nullptr) return false;
    n[i - 1] = a.int32;
  }
  return ChooseBar(vm, wnd, n[0], bar);
}

}  // namespace

// SET_SCROLL_POS window, id, position   -- Windows keeps the position inside the range
Statement *Vantor::SetScrollPosition(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  int32_t n[2];
  ScrollBar b;
  if (!ScrollArguments(this, st, n, &b)) return nullptr;
  ::SetScrollPos(b.hwnd, b.bar, n[1], TRUE);
  return st;
}

// GET_SCROLL_POS(window, id) -> INT
Statement *Vantor::GetScrollPosition(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  int32_t n[1];
  ScrollBar b;
  if (!ScrollArguments(this, st, n, &b)) return nullptr;
  return IntResult(st, ::GetScrollPos(b.hwnd, b.bar));
}

// SET_SCROLL_RANGE window, id, minimum, maximum
// A range wider than Windows can hold (maximum - minimum above 2147483647) is E_OUT_OF_RANGE
// instead of a range silently left as it was.
Statement *Vantor::SetScrollLimits(Statement *st) {
  if (st->count != 4) return Error(E_ARG_COUNT);
  int32_t n[3];
  ScrollBar b;
  if (!ScrollArguments(this, st, n, &b)) return nullptr;
  if (static_cast<int64_t>(n[2]) - n[1] > INT_MAX) return Error(E_OUT_OF_RANGE);
  ::SetScrollRange(b.hwnd, b.bar, n[1], n[2], TRUE);
  return st;
}

// GET_SCROLL_RANGE window, id, minimum, maximum   -- into the two INT variables
Statement *Vantor::GetScrollLimits(Statement *st) {
  if (st->count != 4) return Error(E_ARG_COUNT);
  CWnd *wnd = ScrollWindow(this, st);
  if (wnd == nullptr) return nullptr;
  ArgValue id, low, high;
  if (FetchArg(&id, st, 1, WANT_NUMBER) == nullptr || FetchArg(&low, st, 2, T_INT) == nullptr ||
      FetchArg(&high, st, 3, T_INT) == nullptr) {
    return nullptr;
  }
  if (low.element == nullptr || high.element == nullptr) return Error(E_TYPE_MISMATCH);
  ScrollBar b;
  if (!ChooseBar(this, wnd, id.int32, &b)) return nullptr;
  int minimum = 0, maximum = 0;
  ::GetScrollRange(b.hwnd, b.bar, &minimum, &maximum);
  const int32_t values[2] = {minimum, maximum};
  memcpy(low.element, &values[0], 4);
  memcpy(high.element, &values[1], 4);
  return st;
}
