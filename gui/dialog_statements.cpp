// Dialogs: created with their template, shown modeless or run modally, closed.
#include <cstdio>

#include "gui/vantor_dlg.h"
#include "gui/window_objects.h"
#include "interp/control_ids.h"

namespace {

constexpr WORD kDialogPointSize = 8;
constexpr const char *kDialogFace = "MS Sans Serif";

// The dialog of argument 0, or nullptr with the error set: a null dialog is error 25. When
// showing or running a dialog, whatever keeps the argument from being read is reported as its
// count being wrong (error 56); closing reports the fetch's own error.
CVantorDlg *DialogArgument(Vantor *vm, Statement *st, bool fetchFailureIsCount) {
  ArgValue a;
  if (st->count < 1) return vm->Error(E_ARG_COUNT);
  if (vm->FetchArg(&a, st, 0, T_DIALOG) == nullptr) {
    return vm->Error(fetchFailureIsCount || vm->errorCode == 0 ? E_ARG_COUNT
                                                               : vm->errorCode);
  }
  CVantorDlg *dlg = CVantorDlg::FromObject(a.object);
  if (dlg == nullptr) return vm->Error(E_NULL_WINDOW);
  return dlg;
}

bool StillThere(CVantorDlg *dlg) {
  return CVantorDlg::FromObject(reinterpret_cast<uintptr_t>(dlg)) == dlg;
}

}  // namespace

// DIALOG_CREATE dialog, x, y, width, height, style, parent, title, handler
// The dialog is described, not shown: controls are added to it until it is.
Statement *Vantor::DialogCreate(Statement *st) {
  OpenArguments args;
  if (!FetchOpenArguments(this, st, T_DIALOG, T_WINDOW, &args)) return nullptr;
  CVantorDlg *dlg = new CVantorDlg(args.parent);
  StoreHandle(args.variable->data, reinterpret_cast<uintptr_t>(dlg));
  snprintf(dlg->m_strHandler, sizeof dlg->m_strHandler, "%s", args.handler->name);
  dlg->m_pOwner = this;
  const int32_t *n = args.numbers;
  short x = dlg->HorizontalUnits(n[0]), y = dlg->VerticalUnits(n[1]);
  short cx = static_cast<short>(dlg->HorizontalUnits(static_cast<double>(n[0]) + n[2]) - x);
  short cy = static_cast<short>(dlg->VerticalUnits(static_cast<double>(n[1]) + n[3]) - y);
  dlg->m_pTemplate->SetHeader(static_cast<DWORD>(n[4]) | WS_POPUP | DS_MODALFRAME, 0, x, y, cx, cy);
  dlg->m_pTemplate->SetTitle(args.title);
  dlg->m_pTemplate->SetFont(kDialogPointSize, kDialogFace);
  return st;
}

// DIALOG_SHOW dialog   -> INT 0   -- modeless; its events reach the handler from EVENT_WAIT
Statement *Vantor::DialogShow(Statement *st) {
  CVantorDlg *dlg = DialogArgument(this, st, true);
  if (dlg == nullptr) return nullptr;
  CWnd *parent = CWnd::IsLiveObject(dlg->m_pParent) ? dlg->m_pParent : nullptr;
  // shown again while open, the dialog keeps its window (its template is still built)
  dlg->CreateIndirect(dlg->m_pTemplate->Build(), parent);
  if (errorCode != 0) return nullptr;
  if (!StillThere(dlg)) return IntResult(st, 0);
  dlg->m_bModeless = TRUE;
  if (dlg->m_hWnd != nullptr) dlg->ShowWindow(SW_SHOW);
  RemoveOpenWindow(this, dlg);
  openWindows.AddTail(dlg);
  return errorCode != 0 ? nullptr : IntResult(st, 0);
}

// DIALOG_RUN_MODAL dialog   -> INT how it ended: 1 OK, 2 Cancel, or the value DIALOG_CLOSE
// gave (less 2024 when above it); -1 when it could not be shown
Statement *Vantor::DialogRunModal(Statement *st) {
  CVantorDlg *dlg = DialogArgument(this, st, true);
  if (dlg == nullptr) return nullptr;
  // shown modeless before and closed, it runs modal now: Enter, Esc and DIALOG_CLOSE end it
  if (dlg->m_hWnd == nullptr) dlg->m_bModeless = FALSE;
  dlg->InitModalIndirect(dlg->m_pTemplate->Build(), nullptr);
  if (debugger != nullptr) debugger->OnWaiting();
  INT_PTR ended = dlg->DoModal();
  // a handler routine may have released the dialog while it ran
  if (StillThere(dlg) && dlg->m_hWnd == nullptr) dlg->m_pTemplate->Release();
  if (errorCode != 0) return nullptr;
  int32_t result = static_cast<int32_t>(ended);
  return IntResult(st, result > kControlIdOffset ? result - kControlIdOffset : result);
}

// DIALOG_CLOSE dialog [, value]   -- a modeless dialog closes; a modal one ends with value
Statement *Vantor::DialogClose(Statement *st) {
  if (st->count < 1 || st->count > 2) return Error(E_ARG_COUNT);
  CVantorDlg *dlg = DialogArgument(this, st, false);
  if (dlg == nullptr) return nullptr;
  if (dlg->m_bModeless) {
    RemoveOpenWindow(this, dlg);
    dlg->DestroyWindow();
    if (StillThere(dlg)) dlg->m_pTemplate->Release();
    return errorCode != 0 ? nullptr : st;
  }
  ArgValue a;
  if (st->count < 2) return Error(E_ARG_COUNT);
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  if (dlg->m_hWnd != nullptr) dlg->EndDialog(a.int32);
  return st;
}
