// The control lookup the control statements share.
#include "controls/control_lookup.h"

#include <cstring>
#include <vector>

#include "framework/wnd.h"
#include "interp/control_ids.h"

HWND FindControl(Vantor *vm, CWnd *parent, int32_t id) {
  return FindControl(vm, parent->m_hWnd, id);
}

HWND ControlById(HWND parent, int32_t id) {
  // unsigned, so that no id overflows on its way to the Windows identifier
  return ::GetDlgItem(parent, static_cast<int>(static_cast<uint32_t>(id) + kControlIdOffset));
}

HWND FindControl(Vantor *vm, HWND parent, int32_t id) {
  HWND control = ControlById(parent, id);
  if (control == nullptr) return vm->Error(E_CONTROL_NOT_FOUND);
  return control;
}

bool HasControlClass(HWND control, const char *name) {
  char cls[10] = {};
  ::GetClassNameA(control, cls, sizeof cls);
  return strcmp(cls, name) == 0;
}

// The length is asked first, so that no text is read past what the buffer holds.
Statement *ControlTextResult(Vantor *vm, Statement *st, HWND control, UINT lengthMessage,
                             UINT textMessage, WPARAM item) {
  LRESULT length = ::SendMessageA(control, lengthMessage, item, 0);
  if (length < 0) length = 0;
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  if (textMessage == WM_GETTEXT) {
    ::SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  } else if (length > 0) {
    ::SendMessageA(control, textMessage, item, reinterpret_cast<LPARAM>(text.data()));
  }
  return vm->StringResult(st, text.data(), strnlen(text.data(), text.size()));
}
