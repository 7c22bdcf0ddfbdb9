// Controls enabled, focused and sent any window message.
#include <cstring>
#include <vector>

#include "controls/control_lookup.h"
#include "gui/window_objects.h"

namespace {

// Room a string argument gets while a message may write into it: more than any text a
// control holds (whose lengths Windows counts in 16 bits for the line and item messages).
constexpr size_t kMessageTextRoom = 65536;

// The target of SEND_MESSAGE: a window or dialog value, or an INT variable holding a window
// handle. nullptr: no usable target.
HWND MessageTarget(const ArgValue &a) {
  if (a.type == T_WINDOW || a.type == T_DIALOG) {
    CWnd *wnd = reinterpret_cast<CWnd *>(a.object);
    if (!CWnd::IsLiveObject(wnd) || wnd->m_hWnd == nullptr) return nullptr;
    return wnd->m_hWnd;
  }
  if (a.type == T_INT && a.variable != nullptr && a.element != nullptr) {
    HWND hwnd = reinterpret_cast<HWND>(static_cast<intptr_t>(a.int32));
    return ::IsWindow(hwnd) ? hwnd : nullptr;
  }
  return nullptr;
}

bool IsNumericParam(int type) {
  return type == T_CHAR || type == T_INT || type == T_FLOAT || type == T_WORD || type == T_DOUBLE;
}

}  // namespace

// ENABLE_CONTROL window, id, flag   -- flag 0 disables
Statement *Vantor::EnableControl(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  ArgValue a, id, flag;
  CWnd *wnd = WindowOrDialogArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (FetchArg(&id, st, 1, WANT_NUMBER) == nullptr ||
      FetchArg(&flag, st, 2, WANT_NUMBER) == nullptr) {
    return nullptr;
  }
  HWND control = FindControl(this, wnd, id.int32);
  if (control == nullptr) return nullptr;
  ::EnableWindow(control, flag.int32 != 0);
  return st;
}

// SET_FOCUS window [, id]   -- the keyboard focus to the window or to its control
Statement *Vantor::SetKeyboardFocus(Statement *st) {
  if (st->count != 1 && st->count != 2) return Error(E_ARG_COUNT);
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  HWND target = wnd->m_hWnd;
  if (st->count == 2) {
    if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
    target = FindControl(this, wnd, a.int32);
    if (target == nullptr) return nullptr;
  }
  ::SetFocus(target);
  return st;
}

// SEND_MESSAGE(target, message, wParam, lParam [, id]) -> INT the message's answer
// target: a window or dialog, or an INT variable holding a window handle. lParam: a number,
// a STRING (the message gets the text's address), or a MEMORY or POINTER variable (the
// address it holds). A message that writes into a STRING writes into a buffer of its own
// first; what fits goes back into the variable, so no message writes past a string.
Statement *Vantor::SendControlMessage(Statement *st) {
  if (st->count != 4 && st->count != 5) return Error(E_ARG_COUNT);
  ArgValue target, message, wParam, lParam;
  if (FetchArg(&target, st, 0, WANT_ANY) == nullptr) return nullptr;
  HWND hwnd = MessageTarget(target);
  if (hwnd == nullptr) return Error(E_NULL_WINDOW);
  if (FetchArg(&message, st, 1, WANT_NUMBER) == nullptr ||
      FetchArg(&wParam, st, 2, WANT_NUMBER) == nullptr ||
      FetchArg(&lParam, st, 3, WANT_ANY) == nullptr) {
    return nullptr;
  }
  UINT msg = static_cast<UINT>(message.int32);
  WPARAM w = static_cast<WPARAM>(static_cast<uint32_t>(wParam.int32));
  LPARAM l = 0;
  std::vector<char> text;
  size_t capacity = 0;  // bytes of the STRING variable's element that take the text back
  if (lParam.type == T_STRING) {
    const Variable *v = lParam.variable;
    if (v != nullptr && v->type == T_STRING && lParam.element != nullptr && v->capacity > 0) {
      capacity = static_cast<size_t>(v->capacity);
    }
    text.assign(kMessageTextRoom > capacity ? kMessageTextRoom : capacity + 1, '\0');
    if (capacity > 0) {
      memcpy(text.data(), lParam.element, capacity);
    } else if (lParam.text != nullptr) {
      strncpy(text.data(), lParam.text, text.size() - 1);
    }
    if (msg == WM_GETTEXT && w > text.size()) w = text.size();
    l = reinterpret_cast<LPARAM>(text.data());
  } else if (IsNumericParam(lParam.type)) {
    l = static_cast<LPARAM>(lParam.int32);
  } else if (lParam.type == T_MEMORY && lParam.variable != nullptr) {
    // a block the program freed through another variable is no address any more
    if (lParam.object != 0 && FindBlock(reinterpret_cast<uint8_t *>(lParam.object)) == nullptr) {
      return Error(E_TYPE_MISMATCH);
    }
    l = static_cast<LPARAM>(lParam.object);
  } else if (lParam.type == T_POINTER && lParam.variable != nullptr) {
    const Variable *to = lParam.variable->target;
    if (to != nullptr && !VariablePool::IsLive(to)) return Error(E_TYPE_MISMATCH);  // released
    l = static_cast<LPARAM>(lParam.object);
  } else {
    return Error(E_TYPE_MISMATCH);
  }
  if (st->count == 5) {
    ArgValue id;
    if (FetchArg(&id, st, 4, WANT_NUMBER) == nullptr) return nullptr;
    hwnd = FindControl(this, hwnd, id.int32);
    if (hwnd == nullptr) return nullptr;
  }
  LRESULT answer = ::SendMessageA(hwnd, msg, w, l);
  if (capacity > 0) {
    memcpy(lParam.element, text.data(), capacity - 1);
    lParam.element[capacity - 1] = '\0';
  }
  return IntResult(st, static_cast<int32_t>(answer));
}
