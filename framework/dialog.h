// CDialog: the dialog window class. Its run-time class tells dialogs from other windows.
#pragma once
#include "framework/wnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
};
