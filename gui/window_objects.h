// Window objects as statements receive them: numbers that must name a live program window.
#pragma once
#include "gui/vantor_wnd.h"
#include "interp/vantor.h"

// The open program window of argument index (a WINDOW), or nullptr with the error set: the
// fetch's error, or E_NULL_WINDOW when the value names no window that is open.
CVantorWnd *WindowArgument(Vantor *vm, Statement *st, int index, ArgValue *a);

// The same for an argument that may be a window or a dialog.
CWnd *WindowOrDialogArgument(Vantor *vm, Statement *st, int index, ArgValue *a);

// Takes object out of the open-window list, keeping the order of the others.
void RemoveOpenWindow(Vantor *vm, void *object);

// The window is gone: PRINT no longer draws into it, and it is no longer the event window.
void ForgetWindow(Vantor *vm, void *object);

// What opening a window or creating a dialog takes: the variable (whose value must be 0), x, y,
// width, height, flags or style, the parent, the title and the handler routine.
struct OpenArguments {
  Variable *variable;
  int32_t numbers[5];
  CWnd *parent;  // nullptr: none
  char title[255];
  Variable *handler;
};
// False with the error set when an argument is missing or wrong; a parent that cannot be read
// counts as none.
bool FetchOpenArguments(Vantor *vm, Statement *st, int type, int parentWanted, OpenArguments *args);

// Writes values[0..n) into the INT or UINT variables of arguments first, first + 1, ... in
// order. An argument whose fetch fails is skipped (its error stays set and fails the
// statement); one that is not a variable ends the writing with E_TYPE_MISMATCH. True when no
// error is set afterwards.
bool WriteIntVariables(Vantor *vm, Statement *st, int first, const int32_t *values, int n);

// A value that names a resource by number (its low 16 bits): the numeric types a program may
// give instead of a resource name.
bool IsResourceNumberType(int type);
