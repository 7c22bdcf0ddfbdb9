// Window utilities that set or read a window's own state: its cursor and icon, dialog-style
// keys, the value the program keeps with it, and the drawing and caret positions.
#include <cstring>

#include "gui/window_objects.h"

namespace {

enum CursorKind : int32_t { kWaitCursor = 0, kArrowCursor = 1, kOwnCursor = 2 };

// A handle the program gives as a number: the 32 bits it keeps, sign-extended as Windows
// extends user handles.
HANDLE HandleOf(int32_t bits) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(bits));
}

// A handle that names a live cursor or icon (both are read by GetIconInfo).
bool IsCursorOrIcon(HANDLE h) {
  ICONINFO info = {};
  if (!::GetIconInfo(static_cast<HICON>(h), &info)) return false;
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  return true;
}

}  // namespace

// SET_CURSOR window [, kind [, cursor]]   -- kind 0 the wait cursor, 1 the arrow (also
// without a kind), 2 the cursor handle given; it stays the client area's cursor. A handle
// that names no cursor is E_OUT_OF_RANGE, like an unknown kind.
Statement *Vantor::SetCursorShape(Statement *st) {
  if (st->count < 1 || st->count > 3) return Error(E_ARG_COUNT);
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  int32_t kind = kArrowCursor;
  if (st->count >= 2) {
    if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
    kind = a.int32;
  }
  HCURSOR cursor;
  switch (kind) {
    case kWaitCursor:
      cursor = ::LoadCursorA(nullptr, IDC_WAIT);
      break;
    case kArrowCursor:
      cursor = ::LoadCursorA(nullptr, IDC_ARROW);
      break;
    case kOwnCursor:
      if (FetchArg(&a, st, 2, WANT_NUMBER) == nullptr) return nullptr;
      cursor = static_cast<HCURSOR>(HandleOf(a.int32));
      if (cursor != nullptr && !IsCursorOrIcon(cursor)) return Error(E_OUT_OF_RANGE);
      break;
    default:
      return Error(E_OUT_OF_RANGE);
  }
  wnd->m_hCursor = cursor;
  ::SetCursor(cursor);
  return st;
}

// SET_WINDOW_ICON window, icon   -- the big icon of the window or dialog; 0 removes it, a
// handle that names no icon is E_OUT_OF_RANGE
Statement *Vantor::SetWindowIcon(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  HANDLE icon = HandleOf(a.int32);
  if (icon != nullptr && !IsCursorOrIcon(icon)) return Error(E_OUT_OF_RANGE);
  ::SendMessageA(wnd->m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  return st;
}

// SET_DIALOG_KEYS window, flag   -- not 0: Tab and the arrow keys move between the controls
Statement *Vantor::SetDialogKeys(Statement *st) {
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  wnd->m_bDialogKeys = a.int32 != 0;
  return st;
}

// SET_WINDOW_DATA window, variable   -- keeps an INT or UINT value, or the variable a POINTER
// points to, with the window or dialog until it closes
Statement *Vantor::SetWindowData(Statement *st) {
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (FetchArg(&a, st, 1, WANT_ANY) == nullptr) return nullptr;
  const Variable *v = a.variable;
  if (v == nullptr) return Error(E_BAD_ARG_KIND);
  LONG_PTR value;
  switch (v->type) {
    case T_INT:
      value = a.int32;
      break;
    case T_UINT:
      value = static_cast<uint32_t>(a.int32);
      break;
    case T_POINTER:
      value = reinterpret_cast<LONG_PTR>(v->target);
      break;
    default:
      return Error(E_TYPE_MISMATCH);
  }
  ::SetWindowLongPtrA(wnd->m_hWnd, GWLP_USERDATA, value);
  return st;
}

// GET_WINDOW_DATA window, variable   -- an INT or UINT variable gets the value kept; a POINTER
// is made to point to the variable kept, or to nothing when that variable is gone (or none
// was kept: then its value stays)
Statement *Vantor::GetWindowData(Statement *st) {
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (FetchArg(&a, st, 1, WANT_ANY) == nullptr) return nullptr;
  Variable *v = a.variable;
  if (v == nullptr || a.element == nullptr) return Error(E_BAD_ARG_KIND);
  LONG_PTR value = ::GetWindowLongPtrA(wnd->m_hWnd, GWLP_USERDATA);
  switch (v->type) {
    case T_INT:
    case T_UINT: {
      uint32_t low = static_cast<uint32_t>(value);
      memcpy(a.element, &low, sizeof low);
      return st;
    }
    case T_POINTER: {
      Variable *to = reinterpret_cast<Variable *>(value);
      if (to != nullptr && !VariablePool::IsLive(to)) to = nullptr;  // released since
      v->target = to;
      if (to != nullptr) {
        StoreHandle(a.element, reinterpret_cast<uintptr_t>(to->data));
      } else if (value != 0) {
        StoreHandle(a.element, 0);
      }
      return st;
    }
    default:
      return Error(E_TYPE_MISMATCH);
  }
}

// GET_PEN_POSITION window, x, y   -- where the next line starts
Statement *Vantor::GetPenPosition(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  CDC *dc = wnd->AcquireDrawDC();
  POINT p = {};
  ::GetCurrentPositionEx(*dc, &p);
  wnd->ReleaseDrawDC(dc, FALSE);
  const int32_t values[2] = {p.x, p.y};
  return WriteIntVariables(this, st, 1, values, 2) ? st : nullptr;
}

// GET_CARET_POSITION window, x, y   -- in the client coordinates of the caret's window
Statement *Vantor::GetCaretPosition(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  ArgValue a;
  if (WindowArgument(this, st, 0, &a) == nullptr) return nullptr;
  POINT p = {};
  ::GetCaretPos(&p);
  const int32_t values[2] = {p.x, p.y};
  return WriteIntVariables(this, st, 1, values, 2) ? st : nullptr;
}
