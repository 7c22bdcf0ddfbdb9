// CVantorDlg: the dialogs a program builds at run time. The dialog collects its controls in a
// template until it is shown; every message of the open dialog reaches the program's handler
// routine after the dialog has handled it.
#pragma once
#include <cstdint>

#include "framework/coblist.h"
#include "framework/dialog.h"
#include "gui/dialog_template.h"

class Vantor;

class CVantorDlg : public CDialog {
 public:
  explicit CVantorDlg(CWnd *parent);
  ~CVantorDlg() override;

  // The dialog object a program gives as a number, when it is a live program dialog.
  static CVantorDlg *FromObject(uintptr_t object);

  // Adds a control of a type code: rectangle in dialog units, the Windows identifier.
  BOOL AddControl(int32_t type, const char *title, DWORD style, const RECT &units, WORD id);
  // Pixels to dialog units, as the template wants them.
  short HorizontalUnits(double pixels) const;
  short VerticalUnits(double pixels) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  CDlgTempl *m_pTemplate;
  char m_strHandler[64] = {};  // the handler routine, a label name
  Vantor *m_pOwner = nullptr;  // null: no events are delivered
  int m_cxBase = 0;
  int m_cyBase = 0;
  CObList m_controls{10};
  BOOL m_bModeless = FALSE;
  CWnd *m_pParent = nullptr;

 private:
  // Runs the handler routine with an event; false when the routine deleted this object.
  bool Deliver(UINT message, WPARAM wParam, LPARAM lParam);
};
