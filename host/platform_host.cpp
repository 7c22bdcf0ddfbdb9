// The host build's platform: no windows, the error report on standard error.
#include <cstdio>

#include "interp/containers.h"
#include "interp/platform.h"
#include "statements/functions.h"

namespace platform {

bool RegisterWindowClasses(TextBuffer *windowClass, TextBuffer *frameClass) {
  windowClass->Assign("VantorWindow");
  frameClass->Assign("VantorFrame");
  return true;
}

void PrepareRun() {}

void DestroyWindowObject(void *) {}

// The host build has no windows: no variable can hold one.
void ReleaseWindowObject(Vantor *, void *) {}
void ReleaseDialogObject(Vantor *, void *) {}

uintptr_t WindowHandleOf(void *) { return 0; }

void ReleaseConsole() { fflush(stdout); }

void PrintToWindow(Vantor *, void *, const char *) {}

void ShowErrorReport(const char *text) {
  fputs(text, stderr);
  fputc('\n', stderr);
}

// Our reading of the system's date pictures, with the English names.
bool FormatDate(const char *picture, int year, int month, int day, int weekday, char *out,
                int size) {
  return size > 0 && FormatDatePicture(picture, year, month, day, weekday, out,
                                       static_cast<size_t>(size));
}

}  // namespace platform
