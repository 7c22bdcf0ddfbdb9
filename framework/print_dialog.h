// CPrintDialog: the system's print dialog, shown or asked for the default printer without
// showing it. The device-mode and device-name blocks it receives are freed with the object.
#pragma once
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include "framework/wnd.h"

class CPrintDialog {
 public:
  CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd *parent = nullptr);
  ~CPrintDialog();
  CPrintDialog(const CPrintDialog &) = delete;
  CPrintDialog &operator=(const CPrintDialog &) = delete;

  INT_PTR DoModal();   // IDOK or IDCANCEL
  BOOL GetDefaults();  // the default printer, without a dialog; FALSE when there is none
  HDC GetPrinterDC() const { return m_pd.hDC; }  // with PD_RETURNDC; the caller deletes it
  HDC CreatePrinterDC();         // a device context of the chosen printer; the caller deletes it
  DEVMODEA *GetDevMode() const;  // valid while the object lives
  const char *GetDeviceName() const;
  const char *GetPortName() const;
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }
  int GetCopies() const;  // from the device mode when the dialog keeps them there

  PRINTDLGA m_pd;

 private:
  const char *DevNamesText(WORD DEVNAMES::*offset) const;
};
