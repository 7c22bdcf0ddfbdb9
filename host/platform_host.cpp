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

void ReleaseConsole() { fflush(stdout); }

void ShowErrorReport(const char *text) {
  fputs(text, stderr);
  fputc('\n', stderr);
}

}  // namespace platform
