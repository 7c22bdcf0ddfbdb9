// The narrow interface through which the portable interpreter reaches the window system and
// the desktop. The Windows build implements it in gui/, the host build in host/.
#pragma once
#include <cstddef>
#include <cstdint>

class TextBuffer;
class Vantor;

namespace platform {

// Draws a printed line into a window at its current position.
void PrintToWindow(Vantor *vm, void *window, const char *text);

// Puts on the screen what the program's windows drew and have not shown yet: everything, or
// with dueOnly what has waited a frame. Clears vm->drawingsUnshown once nothing waits.
void ShowDrawings(Vantor *vm, bool dueOnly);

// Registers the program's window and frame classes and stores their names. False on failure.
bool RegisterWindowClasses(TextBuffer *windowClass, TextBuffer *frameClass);

// Once per run, before the first line: control hosting and the rich edit library.
void PrepareRun();

// Destroys the window of a window or dialog object the program holds open.
void DestroyWindowObject(void *object);

// The release of a WINDOW or DIALOG variable: the object leaves the open-window list, its window
// is destroyed and the object deleted.
void ReleaseWindowObject(Vantor *vm, void *object);
void ReleaseDialogObject(Vantor *vm, void *object);

// The live window handle of a program window or dialog object (a modal dialog too), as a
// number; 0 without a window and for anything that is no such object.
uintptr_t WindowHandleOf(void *object);

// Detaches the process from its console, if it has one.
void ReleaseConsole();

// Shows the one error report of a failed run.
void ShowErrorReport(const char *text);

// Event delivery: what the event entry needs to know about a window object and a message.
bool IsDialogObject(void *object);               // the run-time class test
void *MenuPickWindow(void *object);              // the MDI child a menu pick is for, else object
void EndDialogObject(void *object, int result);  // a modal dialog whose routine failed
int32_t ControlIdOf(uintptr_t window);           // the control identifier of a child window
// The notification code and control identifier of a WM_NOTIFY message's header.
bool ReadNotifyHeader(intptr_t lParam, uint32_t *code, uintptr_t *id);

// The lowest address the current thread's native stack may grow down to.
uintptr_t StackLowEnd();

// The date (month 1-12, weekday 0 = Sunday) in a date picture of the system, at most size - 1
// characters; false when the system rejects the picture.
bool FormatDate(const char *picture, int year, int month, int day, int weekday, char *out,
                int size);

// One window of the program as the debugger lists it.
struct WindowEntry {
  uintptr_t handle;
  uintptr_t parent;  // 0 for a top-level window or dialog; a control's parent window
  char className[64];
  char text[128];
  int32_t x, y, width, height;  // a top-level window on the screen, a control in its parent
};

// The program's open windows and dialogs (modal ones and message boxes too), each followed by
// its controls, at most max of them; how many were written.
size_t ListProgramWindows(WindowEntry *entries, size_t max);

}  // namespace platform
