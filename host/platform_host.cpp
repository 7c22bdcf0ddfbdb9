// The host build's platform: no windows, the error report on standard error.
#include <cstdio>

#include "interp/containers.h"
#include "interp/platform.h"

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

void ShowErrorReport(const char *text) {
  fputs(text, stderr);
  fputc('\n', stderr);
}

}  // namespace platform
