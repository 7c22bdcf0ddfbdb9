// Window properties: the caption, the window and client rectangles, visibility and the screen
// size. The window argument may be a window or a dialog; a control id addresses its control.
#include "controls/control_lookup.h"
#include "gui/window_objects.h"

namespace {

constexpr int kLastShowCommand = SW_MAX;  // ShowWindow knows the commands 0 to this

// The window or dialog of argument 0 as a window handle, nullptr with the error set.
HWND WindowHandle(Vantor *vm, Statement *st) {
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(vm, st, 0, &a);
  return wnd != nullptr ? wnd->m_hWnd : nullptr;
}

// The control of the id in argument index of the window, nullptr with the error set.
HWND ControlOf(Vantor *vm, Statement *st, HWND window, int index) {
  ArgValue a;
  if (vm->FetchArg(&a, st, index, WANT_NUMBER) == nullptr) return nullptr;
  return FindControl(vm, window, a.int32);
}

// Left, top, width and height of a rectangle into the variables of arguments 1 to 4.
Statement *WriteRect(Vantor *vm, Statement *st, const RECT &r) {
  const int32_t values[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
  return WriteIntVariables(vm, st, 1, values, 4) ? st : nullptr;
}

}  // namespace

// SET_CAPTION window, text
Statement *Vantor::SetCaption(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  HWND hwnd = WindowHandle(this, st);
  if (hwnd == nullptr) return nullptr;
  ArgValue a;
  if (FetchArg(&a, st, 1, T_STRING) == nullptr) return nullptr;
  ::SetWindowTextA(hwnd, a.text);
  return st;
}

// GET_CAPTION(window) -> STRING
Statement *Vantor::GetCaption(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  HWND hwnd = WindowHandle(this, st);
  if (hwnd == nullptr) return nullptr;
  return ControlTextResult(this, st, hwnd, WM_GETTEXTLENGTH, WM_GETTEXT, 0);
}

// SET_WINDOW_RECT window, x, y, width, height [, id]
// A window is first restored (from maximized or minimized), then moved; a control is moved in
// its parent's client area and the window's own state is left alone. A negative width or
// height is taken as 0.
Statement *Vantor::SetWindowRect(Statement *st) {
  if (st->count != 5 && st->count != 6) return Error(E_ARG_COUNT);
  HWND hwnd = WindowHandle(this, st);
  if (hwnd == nullptr) return nullptr;
  int32_t n[4];
  for (int i = 0; i < 4; ++i) {
    ArgValue a;
    if (FetchArg(&a, st, i + 1, WANT_NUMBER) == nullptr) return nullptr;
    n[i] = a.int32;
  }
  if (st->count == 6) {
    hwnd = ControlOf(this, st, hwnd, 5);
    if (hwnd == nullptr) return nullptr;
  } else {
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
  }
  ::MoveWindow(hwnd, n[0], n[1], n[2] < 0 ? 0 : n[2], n[3] < 0 ? 0 : n[3], TRUE);
  return st;
}

// GET_WINDOW_RECT window, left, top, width, height [, id]   -- screen coordinates
Statement *Vantor::GetWindowRect(Statement *st) {
  if (st->count != 5 && st->count != 6) return Error(E_ARG_COUNT);
  HWND hwnd = WindowHandle(this, st);
  if (hwnd == nullptr) return nullptr;
  if (st->count == 6) {
    hwnd = ControlOf(this, st, hwnd, 5);
    if (hwnd == nullptr) return nullptr;
  }
  RECT r = {};
  ::GetWindowRect(hwnd, &r);
  return WriteRect(this, st, r);
}

// GET_CLIENT_RECT window, left, top, width, height   -- left and top are 0
Statement *Vantor::GetClientRect(Statement *st) {
  if (st->count != 5) return Error(E_ARG_COUNT);
  HWND hwnd = WindowHandle(this, st);
  if (hwnd == nullptr) return nullptr;
  RECT r = {};
  ::GetClientRect(hwnd, &r);
  return WriteRect(this, st, r);
}

// SHOW_WINDOW window, command [, id]   -- command as ShowWindow takes it (0 hides, 5 shows, ...)
// A command that ShowWindow does not know is E_OUT_OF_RANGE rather than ignored.
Statement *Vantor::ShowWindowCommand(Statement *st) {
  if (st->count != 2 && st->count != 3) return Error(E_ARG_COUNT);
  HWND hwnd = WindowHandle(this, st);
  if (hwnd == nullptr) return nullptr;
  ArgValue a;
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  int32_t command = a.int32;
  if (st->count == 3) {
    hwnd = ControlOf(this, st, hwnd, 2);
    if (hwnd == nullptr) return nullptr;
  }
  if (command < 0 || command > kLastShowCommand) return Error(E_OUT_OF_RANGE);
  ::ShowWindow(hwnd, command);
  return st;
}

// GET_SCREEN_SIZE width, height
Statement *Vantor::GetScreenSize(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  const int32_t values[2] = {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  return WriteIntVariables(this, st, 0, values, 2) ? st : nullptr;
}
