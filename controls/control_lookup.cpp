// The control lookup the control statements share.
#include "controls/control_lookup.h"

#include <cstring>
#include <vector>

#include "framework/wnd.h"
#include "interp/control_ids.h"

HWND FindControl(Vantor *vm, CWnd *parent, int32_t id) {
  return FindControl(vm, parent->m_hWnd, id);
}

namespace {

// The controls found last. GetDlgItem asks the window server for all children of the parent
// each time; a kept control is checked by its own data (the identifier read back, which a
// window that is gone no longer has, and the parent) instead. Its class name, which a window
// keeps for its life, is kept once read.
struct FoundControl {
  HWND parent, control;
  int windowsId;
  char className[ControlClassName::kSize];  // empty until read
};
FoundControl g_found[8];
size_t g_nextFound = 0;

bool StillTheControl(const FoundControl &f, HWND parent, int windowsId) {
  return f.control != nullptr && f.parent == parent && f.windowsId == windowsId &&
         ::GetDlgCtrlID(f.control) == windowsId && (windowsId != 0 || ::IsWindow(f.control)) &&
         ::GetParent(f.control) == parent;
}

FoundControl *KeptEntry(HWND control) {
  for (FoundControl &f : g_found) {
    if (f.control == control) return &f;
  }
  return nullptr;
}

}  // namespace

HWND ControlById(HWND parent, int32_t id) {
  // unsigned, so that no id overflows on its way to the Windows identifier
  int windowsId = static_cast<int>(static_cast<uint32_t>(id) + kControlIdOffset);
  for (const FoundControl &f : g_found) {
    if (StillTheControl(f, parent, windowsId)) return f.control;
  }
  HWND control = ::GetDlgItem(parent, windowsId);
  if (control != nullptr) {
    // a handle kept under another identifier or parent is no longer what it was
    for (FoundControl &f : g_found) {
      if (f.control == control) f = FoundControl{};
    }
    g_found[g_nextFound] = {parent, control, windowsId, {}};
    g_nextFound = (g_nextFound + 1) % (sizeof g_found / sizeof g_found[0]);
  }
  return control;
}

HWND FindControl(Vantor *vm, HWND parent, int32_t id) {
  HWND control = ControlById(parent, id);
  if (control == nullptr) return vm->Error(E_CONTROL_NOT_FOUND);
  return control;
}

// A control just found keeps its class name with it: only the first statement reads it.
ControlClassName::ControlClassName(HWND control) {
  FoundControl *kept = KeptEntry(control);
  if (kept != nullptr && kept->className[0] != '\0') {
    memcpy(m_text, kept->className, sizeof m_text);
    return;
  }
  ::GetClassNameA(control, m_text, sizeof m_text);
  if (kept != nullptr) memcpy(kept->className, m_text, sizeof kept->className);
}

bool ControlClassName::Is(const char *name) const { return strcmp(m_text, name) == 0; }

bool HasControlClass(HWND control, const char *name) { return ControlClassName(control).Is(name); }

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
