// Finding a program's control: the window or dialog argument, the control by the program's
// identifier, and the test of its window class.
#pragma once
#include <windows.h>

#include "interp/vantor.h"

class CWnd;

// The control of parent with the program identifier id (Windows knows it as id + 2024), or
// nullptr; no error is set.
HWND ControlById(HWND parent, int32_t id);

// The control of parent with the program identifier id, or nullptr with E_CONTROL_NOT_FOUND.
HWND FindControl(Vantor *vm, CWnd *parent, int32_t id);
HWND FindControl(Vantor *vm, HWND parent, int32_t id);

// The control's class name, as far as 9 characters of it, read once and compared with names
// (case counts). A control that the lookup above keeps has it read once for all statements.
class ControlClassName {
 public:
  static constexpr size_t kSize = 10;
  explicit ControlClassName(HWND control);
  bool Is(const char *name) const;

 private:
  char m_text[kSize] = {};
};

// The control's class name equals name.
bool HasControlClass(HWND control, const char *name);

// The text of a control (at most what SYSTEM_STRING0 holds) as the statement's STRING result.
Statement *ControlTextResult(Vantor *vm, Statement *st, HWND control, UINT lengthMessage,
                             UINT textMessage, WPARAM item);
