// Window objects: checked arguments, the open-window list, and the platform interface's
// window services (destroy, release, handle, print).
#include "gui/window_objects.h"

#include <cstring>

#include "framework/dialog.h"
#include "interp/platform.h"

CVantorWnd *WindowArgument(Vantor *vm, Statement *st, int index, ArgValue *a) {
  if (vm->FetchArg(a, st, index, T_WINDOW) == nullptr) return nullptr;
  CVantorWnd *wnd = CVantorWnd::FromObject(a->object);
  if (wnd == nullptr || wnd->m_hWnd == nullptr) return vm->Error(E_NULL_WINDOW);
  return wnd;
}

CWnd *WindowOrDialogArgument(Vantor *vm, Statement *st, int index, ArgValue *a) {
  if (vm->FetchArg(a, st, index, WANT_WINDOW) == nullptr) return nullptr;
  CWnd *wnd = reinterpret_cast<CWnd *>(a->object);
  bool program = CWnd::IsLiveObject(wnd) && (wnd->IsKindOf(RUNTIME_CLASS(CVantorWnd)) ||
                                             wnd->IsKindOf(RUNTIME_CLASS(CDialog)));
  if (!program || wnd->m_hWnd == nullptr) return vm->Error(E_NULL_WINDOW);
  return wnd;
}

void RemoveOpenWindow(Vantor *vm, void *object) {
  for (int n = vm->openWindows.Count(); n > 0; --n) {
    void *held = vm->openWindows.RemoveHead();
    if (held != object) vm->openWindows.AddTail(held);
  }
}

void ForgetWindow(Vantor *vm, void *object) {
  if (vm->printWindow == object) vm->printWindow = nullptr;
  if (vm->eventWindow == reinterpret_cast<uintptr_t>(object)) {
    vm->eventWindow = 0;
    vm->constants[EV_WINDOW] = 0;
  }
}

namespace platform {

void DestroyWindowObject(void *object) {
  if (CWnd::IsLiveObject(object)) static_cast<CWnd *>(object)->DestroyWindow();
}

// A variable may hold any number: only a live program window is released.
void ReleaseWindowObject(Vantor *vm, void *object) {
  CVantorWnd *wnd = CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(object));
  if (wnd == nullptr) return;
  RemoveOpenWindow(vm, wnd);
  ForgetWindow(vm, wnd);
  wnd->DestroyWindow();
  delete wnd;
}

// Dialogs arrive with the dialog class; until then no variable holds one.
void ReleaseDialogObject(Vantor *, void *) {}

uintptr_t WindowHandleOf(void *object) {
  if (!CWnd::IsLiveObject(object)) return 0;
  return reinterpret_cast<uintptr_t>(static_cast<CWnd *>(object)->m_hWnd);
}

// At the current position, which the text moves on.
void PrintToWindow(Vantor *, void *window, const char *text) {
  CVantorWnd *wnd = CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(window));
  if (wnd == nullptr || wnd->m_hWnd == nullptr) return;
  CDC *dc = wnd->AcquireDrawDC();
  POINT at = dc->GetCurrentPosition();
  dc->TextOut(at.x, at.y, text, static_cast<int>(strlen(text)));
  wnd->ReleaseDrawDC(dc, TRUE);
}

bool IsDialogObject(void *object) {
  return CWnd::IsLiveObject(object) && static_cast<CWnd *>(object)->IsKindOf(RUNTIME_CLASS(CDialog));
}

// A menu pick of a window whose topmost child is a framework window is reported for that
// child, or, in an MDI frame, for the active MDI child.
void *MenuPickWindow(void *object) {
  CVantorWnd *wnd = CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(object));
  if (wnd == nullptr || wnd->m_hWnd == nullptr) return object;
  CWnd *top = CWnd::FromHandlePermanent(wnd->GetTopWindow());
  if (top == nullptr) return object;
  if (wnd->m_pClient != wnd && wnd->m_pClient->m_hWnd != nullptr) {
    CWnd *child = CWnd::FromHandlePermanent(wnd->m_pClient->GetTopWindow());
    if (child != nullptr) return child;
  }
  return top;
}

void EndDialogObject(void *object, int result) {
  if (IsDialogObject(object)) ::EndDialog(static_cast<CWnd *>(object)->m_hWnd, result);
}

}  // namespace platform
