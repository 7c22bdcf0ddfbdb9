// The host build's platform: no windows, the error report on standard error.
#include <pthread.h>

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

size_t ListProgramWindows(WindowEntry *, size_t) { return 0; }

void PrintToWindow(Vantor *, void *, const char *) {}
void ShowDrawings(Vantor *, bool) {}

void ReleaseConsole() { fflush(stdout); }

void ShowErrorReport(const char *text) {
  fputs(text, stderr);
  fputc('\n', stderr);
}

// No windows, so no dialogs, menus or notifications.
bool IsDialogObject(void *) { return false; }
void *MenuPickWindow(void *object) { return object; }
void EndDialogObject(void *, int) {}
int32_t ControlIdOf(uintptr_t) { return 0; }
bool ReadNotifyHeader(intptr_t, uint32_t *, uintptr_t *) { return false; }

uintptr_t StackLowEnd() {
  pthread_attr_t attr;
  void *low = nullptr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  return reinterpret_cast<uintptr_t>(low);
}

// Our reading of the system's date pictures, with the English names.
bool FormatDate(const char *picture, int year, int month, int day, int weekday, char *out,
                int size) {
  return size > 0 && FormatDatePicture(picture, year, month, day, weekday, out,
                                       static_cast<size_t>(size));
}

}  // namespace platform
