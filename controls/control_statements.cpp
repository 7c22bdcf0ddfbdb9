// Statements that read and set a control by its identifier: its text, a button's state, its
// colours, and whether it exists.
#include "controls/color_control.h"
#include "controls/control_lookup.h"
#include "gui/window_objects.h"

namespace {

constexpr int32_t kLastButtonState = 2;  // checked, unchecked and indeterminate

// The window and the id numbers of arguments 0 and 1.
CWnd *WindowAndId(Vantor *vm, Statement *st, int32_t *id) {
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(vm, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (vm->FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  *id = a.int32;
  return wnd;
}

// Window, id and the control they name.
HWND ControlArgument(Vantor *vm, Statement *st) {
  int32_t id;
  CWnd *wnd = WindowAndId(vm, st, &id);
  return wnd != nullptr ? FindControl(vm, wnd, id) : nullptr;
}

}  // namespace

// GET_CONTROL_TEXT window, id -> STRING
Statement *Vantor::GetControlText(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  HWND control = ControlArgument(this, st);
  if (control == nullptr) return nullptr;
  return ControlTextResult(this, st, control, WM_GETTEXTLENGTH, WM_GETTEXT, 0);
}

// SET_CONTROL_TEXT window, id, text
Statement *Vantor::SetControlText(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  HWND control = ControlArgument(this, st);
  if (control == nullptr) return nullptr;
  ArgValue a;
  if (FetchArg(&a, st, 2, T_STRING) == nullptr) return nullptr;
  ::SetWindowTextA(control, a.text);
  ::InvalidateRect(control, nullptr, FALSE);
  return st;
}

// GET_BUTTON_STATE window, id -> INT 0 unchecked, 1 checked, 2 indeterminate
Statement *Vantor::GetButtonState(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  HWND control = ControlArgument(this, st);
  if (control == nullptr) return nullptr;
  if (!HasControlClass(control, "Button")) return Error(E_WRONG_CONTROL_CLASS);
  return IntResult(st, static_cast<int32_t>(::SendMessageA(control, BM_GETCHECK, 0, 0)));
}

// SET_BUTTON_STATE window, id, state
Statement *Vantor::SetButtonState(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  HWND control = ControlArgument(this, st);
  if (control == nullptr) return nullptr;
  ArgValue a;
  if (FetchArg(&a, st, 2, WANT_NUMBER) == nullptr) return nullptr;
  if (a.int32 < 0 || a.int32 > kLastButtonState) return Error(E_OUT_OF_RANGE);
  if (!HasControlClass(control, "Button")) return Error(E_WRONG_CONTROL_CLASS);
  ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(a.int32), 0);
  return st;
}

// CONTROL_EXISTS window, id -> INT 1 or 0
Statement *Vantor::ControlExists(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  int32_t id;
  CWnd *wnd = WindowAndId(this, st, &id);
  if (wnd == nullptr) return nullptr;
  return IntResult(st, ControlById(wnd->m_hWnd, id) != nullptr ? 1 : 0);
}

// SET_CONTROL_COLOR window, id, text colour, background colour   -- repainted at once; a
// child that keeps no colours of its own (not one of the program's controls) is error 31
Statement *Vantor::SetControlColor(Statement *st) {
  if (st->count != 4) return Error(E_ARG_COUNT);
  int32_t id;
  CWnd *wnd = WindowAndId(this, st, &id);
  if (wnd == nullptr) return nullptr;
  ArgValue text, back;
  if (FetchArg(&text, st, 2, WANT_NUMBER) == nullptr ||
      FetchArg(&back, st, 3, WANT_NUMBER) == nullptr) {
    return nullptr;
  }
  HWND control = FindControl(this, wnd, id);
  if (control == nullptr) return nullptr;
  CColorControl *colors = CColorControl::Of(CWnd::FromHandlePermanent(control));
  if (colors == nullptr) return Error(E_WRONG_CONTROL_CLASS);
  colors->textColor = static_cast<COLORREF>(text.int32);
  colors->SetBackgroundColor(static_cast<COLORREF>(back.int32));
  ::InvalidateRect(control, nullptr, TRUE);
  return st;
}
