// The Windows side of the interpreter's platform interface.
#include <windows.h>

#include "framework/app.h"
#include "interp/containers.h"
#include "interp/platform.h"

namespace platform {

bool RegisterWindowClasses(TextBuffer *windowClass, TextBuffer *frameClass) {
  HINSTANCE instance = AfxGetInstanceHandle();
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(101));
  const char *name = AfxRegisterWndClass(CS_DBLCLKS | CS_BYTEALIGNCLIENT, arrow,
                                         static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), icon);
  windowClass->Assign(name);
  name = AfxRegisterWndClass(CS_DBLCLKS | CS_BYTEALIGNWINDOW, arrow,
                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1)), icon);
  frameClass->Assign(name);
  return windowClass->Text() != nullptr && frameClass->Text() != nullptr;
}

void PrepareRun() {
  AfxEnableControlContainer();
  AfxInitRichEdit();
}

// Window objects arrive with the window system; until then the list stays empty.
void DestroyWindowObject(void *) {}

// Window objects arrive with the window system; until then no variable holds one.
void ReleaseWindowObject(Vantor *, void *) {}
void ReleaseDialogObject(Vantor *, void *) {}

// Window objects arrive with the window system.
uintptr_t WindowHandleOf(void *) { return 0; }

// Window objects arrive with the window system; PRINT reaches them from there.
void PrintToWindow(Vantor *, void *, const char *) {}

void ReleaseConsole() { FreeConsole(); }

void ShowErrorReport(const char *text) { MessageBoxA(nullptr, text, "Error", MB_ICONERROR); }

bool FormatDate(const char *picture, int year, int month, int day, int weekday, char *out,
                int size) {
  SYSTEMTIME date = {};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  date.wDayOfWeek = static_cast<WORD>(weekday);
  return GetDateFormatA(0, 0, &date, picture, out, size) != 0;
}

}  // namespace platform
