// Window objects: checked arguments, the open-window list, and the platform interface's
// window services (destroy, release, handle, print).
#include "gui/window_objects.h"

#include <cstdio>
#include <cstring>

#include "gui/vantor_dlg.h"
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

namespace {

// The parent argument: a window or dialog, none for 0 and for values the fetch cannot read.
bool FetchParent(Vantor *vm, Statement *st, int wanted, CWnd **parent) {
  ArgValue a;
  *parent = nullptr;
  if (vm->FetchArg(&a, st, 6, wanted) == nullptr) {
    if (vm->errorCode == 0 || vm->errorCode == E_SYNTAX || vm->errorCode == E_UNDEFINED_NAME)
      return false;
    vm->errorCode = E_NONE;
    return true;
  }
  if (a.object == 0) return true;
  CWnd *wnd = reinterpret_cast<CWnd *>(a.object);
  if (!CWnd::IsLiveObject(wnd) || wnd->m_hWnd == nullptr) return vm->Error(E_NULL_WINDOW), false;
  *parent = wnd;
  return true;
}

Variable *NamedVariable(Vantor *vm, const char *name, int type) {
  Variable *v = vm->FindVariable(name, nullptr, false);
  if (v == nullptr)
    return vm->Error(vm->errorCode != E_NONE ? vm->errorCode : E_UNDEFINED_NAME);
  if (v->type != type) return vm->Error(E_TYPE_MISMATCH);
  return v;
}

}  // namespace

bool FetchOpenArguments(Vantor *vm, Statement *st, int type, int parentWanted,
                        OpenArguments *args) {
  if (st->count != 9) return vm->Error(E_ARG_COUNT), false;
  args->variable = NamedVariable(vm, st->args[0], type);
  if (args->variable == nullptr) return false;
  if (args->variable->data == nullptr) return vm->Error(E_TYPE_MISMATCH), false;
  if (LoadHandle(args->variable->data) != 0) return vm->Error(E_WINDOW_ALREADY_OPEN), false;
  ArgValue a;
  for (int i = 0; i < 5; ++i) {
    if (vm->FetchArg(&a, st, i + 1, WANT_NUMBER) == nullptr) return false;
    args->numbers[i] = a.int32;
  }
  if (!FetchParent(vm, st, parentWanted, &args->parent)) return false;
  if (vm->FetchArg(&a, st, 7, T_STRING) == nullptr) return false;
  snprintf(args->title, sizeof args->title, "%s", a.text);
  args->handler = NamedVariable(vm, st->args[8], T_LABEL_0);
  return args->handler != nullptr;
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

// A dialog goes with its controls and its template; a variable may hold any number.
void ReleaseDialogObject(Vantor *vm, void *object) {
  CVantorDlg *dlg = CVantorDlg::FromObject(reinterpret_cast<uintptr_t>(object));
  if (dlg == nullptr) return;
  RemoveOpenWindow(vm, dlg);
  ForgetWindow(vm, dlg);
  delete dlg;
}

// Whatever the object's state: open in the list, run modally, or closed (0). The live-object
// test keeps a number the program stored in its variable from being read as an object.
uintptr_t WindowHandleOf(void *object) {
  if (!CWnd::IsLiveObject(object)) return 0;
  CWnd *wnd = static_cast<CWnd *>(object);
  if (!wnd->IsKindOf(RUNTIME_CLASS(CVantorWnd)) && !wnd->IsKindOf(RUNTIME_CLASS(CDialog))) return 0;
  return reinterpret_cast<uintptr_t>(wnd->m_hWnd);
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
  return CWnd::IsLiveObject(object) &&
         static_cast<CWnd *>(object)->IsKindOf(RUNTIME_CLASS(CDialog));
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

bool WriteIntVariables(Vantor *vm, Statement *st, int first, const int32_t *values, int n) {
  ErrorCode failed = E_NONE;
  for (int i = 0; i < n; ++i) {
    ArgValue a;
    if (vm->FetchArg(&a, st, first + i, T_INT) == nullptr) {
      if (failed == E_NONE) failed = vm->errorCode;
      vm->errorCode = E_NONE;
      continue;
    }
    if (a.variable == nullptr || a.element == nullptr) return vm->Error(E_TYPE_MISMATCH), false;
    memcpy(a.element, &values[i], sizeof values[i]);
  }
  if (failed != E_NONE) vm->errorCode = failed;
  return vm->errorCode == 0;
}

bool IsResourceNumberType(int type) {
  switch (type) {
    case T_INT:
    case T_FLOAT:
    case T_DOUBLE:
    case T_INT64:
    case T_UINT64:
    case T_UINT:
      return true;
    default:
      return false;
  }
}
