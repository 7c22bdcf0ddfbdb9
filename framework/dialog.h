// CDialog: dialog windows made from in-memory templates, modeless or modal. The dialog window
// is bound to its object before its first message, so the object's WindowProc sees every
// message; the dialog manager's own procedure stays its default processing.
#pragma once
#include "framework/wnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  explicit CDialog(CWnd *parent = nullptr) : m_pParentWnd(parent) {}

  // Modeless: creates the dialog from a built template; FALSE when there is none or creation
  // fails.
  BOOL CreateIndirect(const void *dialogTemplate, CWnd *parent);
  // Modal: remembers the template and the owner that DoModal uses.
  BOOL InitModalIndirect(const void *dialogTemplate, CWnd *parent);
  // Runs the modal dialog until it ends; its result, or -1 when it cannot be created. The
  // object may be deleted by what the dialog runs: nothing of it is touched afterwards then.
  INT_PTR DoModal();
  void EndDialog(int result) { ::EndDialog(m_hWnd, result); }

  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }

  // The OK and Cancel commands, from their buttons, the Enter and Esc keys and the close box.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  CWnd *m_pParentWnd;
  const void *m_lpDialogTemplate = nullptr;
};

// The dialog procedure of every framework dialog: the dialog manager asks it only for the
// initialisation; all else reaches the object through its window procedure.
INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
