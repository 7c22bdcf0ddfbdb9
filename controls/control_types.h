// The kinds of control a program can place in a window or a dialog, by type code: one table
// that windows and dialog templates share.
#pragma once
#include <windows.h>

#include <cstdint>

class CWnd;

struct ControlType {
  int32_t code;
  const char *dialogClass;  // class name in a dialog template
  const char *windowClass;  // class a window creates the control of
  DWORD style;              // added in windows and dialogs
  DWORD dialogStyle;        // added in dialogs only
  DWORD windowExStyle;      // extended style in a window
  bool windowTitle;         // in a window, only buttons and statics show the given title
  bool exStyleWithBorder;   // the extended style only when the style has a border
  CWnd *(*make)();          // the object of the colour family
};

// The entry of a type code, or nullptr.
const ControlType *FindControlType(int32_t code);

// The style a control is created with: always a visible child, unless the program's style asks
// for a hidden one (0x80000), which then leaves that bit out.
DWORD ControlStyle(DWORD programStyle);
