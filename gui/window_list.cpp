// The program's windows as the debugger lists them: the top-level windows of the program's
// thread that are shown or belong to the program (a hidden program window too), then the
// controls inside each, every one with its handle, class, text and position.
#include <windows.h>

#include "framework/wnd.h"
#include "interp/platform.h"

namespace {

struct Listing {
  platform::WindowEntry *entries;
  size_t max;
  size_t count;
};

void Add(Listing *list, HWND hwnd, HWND parent) {
  if (list->count >= list->max) return;
  platform::WindowEntry *e = &list->entries[list->count++];
  e->handle = reinterpret_cast<uintptr_t>(hwnd);
  e->parent = reinterpret_cast<uintptr_t>(parent);
  e->className[0] = e->text[0] = '\0';
  GetClassNameA(hwnd, e->className, sizeof e->className);
  GetWindowTextA(hwnd, e->text, sizeof e->text);
  RECT r = {};
  GetWindowRect(hwnd, &r);
  if (parent != nullptr) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT *>(&r), 2);
  e->x = r.left;
  e->y = r.top;
  e->width = r.right - r.left;
  e->height = r.bottom - r.top;
}

BOOL CALLBACK AddControl(HWND hwnd, LPARAM context) {
  Add(reinterpret_cast<Listing *>(context), hwnd, GetParent(hwnd));
  return TRUE;
}

BOOL CALLBACK AddTopLevel(HWND hwnd, LPARAM context) {
  if (!IsWindowVisible(hwnd) && CWnd::FromHandlePermanent(hwnd) == nullptr) return TRUE;
  Listing *list = reinterpret_cast<Listing *>(context);
  Add(list, hwnd, nullptr);
  EnumChildWindows(hwnd, AddControl, context);  // all descendants, each after its parent
  return TRUE;
}

}  // namespace

namespace platform {

size_t ListProgramWindows(WindowEntry *entries, size_t max) {
  Listing list = {entries, max, 0};
  EnumThreadWindows(GetCurrentThreadId(), AddTopLevel, reinterpret_cast<LPARAM>(&list));
  return list.count;
}

}  // namespace platform
