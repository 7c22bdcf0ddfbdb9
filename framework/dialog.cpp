// The dialog window class.
#include "framework/dialog.h"

#include "framework/app.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  CWnd *wnd = CWnd::FromHandlePermanent(hwnd);
  if (wnd == nullptr || !wnd->IsKindOf(RUNTIME_CLASS(CDialog))) return TRUE;
  return static_cast<CDialog *>(wnd)->OnInitDialog();
}

BOOL CDialog::CreateIndirect(const void *dialogTemplate, CWnd *parent) {
  if (dialogTemplate == nullptr || m_hWnd != nullptr) return FALSE;
  AfxHookWindowCreate(this);
  HWND hwnd = ::CreateDialogIndirectParamA(
      AfxGetInstanceHandle(), static_cast<LPCDLGTEMPLATEA>(dialogTemplate),
      parent != nullptr ? parent->m_hWnd : nullptr, AfxDlgProc, 0);
  AfxUnhookWindowCreate();
  return hwnd != nullptr && hwnd == m_hWnd;
}

BOOL CDialog::InitModalIndirect(const void *dialogTemplate, CWnd *parent) {
  m_lpDialogTemplate = dialogTemplate;
  m_pParentWnd = parent;
  return dialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
  if (m_lpDialogTemplate == nullptr || m_hWnd != nullptr) return -1;
  HWND owner =
      m_pParentWnd != nullptr && CWnd::IsLiveObject(m_pParentWnd) ? m_pParentWnd->m_hWnd : nullptr;
  AfxHookWindowCreate(this);
  INT_PTR result = ::DialogBoxIndirectParamA(AfxGetInstanceHandle(),
                                             static_cast<LPCDLGTEMPLATEA>(m_lpDialogTemplate),
                                             owner, AfxDlgProc, 0);
  AfxUnhookWindowCreate();
  return result;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return CWnd::OnCommand(wParam, lParam);
  }
}
