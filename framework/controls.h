// The control classes: a window object per system control class. They add nothing but their
// run-time class, which tells a program's controls apart (a status bar from a tool bar, say).
#pragma once
#include "framework/wnd.h"

#define VANTOR_CONTROL_CLASS(name) \
  class name : public CWnd {       \
    DECLARE_DYNAMIC(name)          \
  };

VANTOR_CONTROL_CLASS(CButton)
VANTOR_CONTROL_CLASS(CComboBox)
VANTOR_CONTROL_CLASS(CEdit)
VANTOR_CONTROL_CLASS(CListBox)
VANTOR_CONTROL_CLASS(CScrollBar)
VANTOR_CONTROL_CLASS(CStatic)
VANTOR_CONTROL_CLASS(CStatusBarCtrl)
VANTOR_CONTROL_CLASS(CListCtrl)
VANTOR_CONTROL_CLASS(CRichEditCtrl)
VANTOR_CONTROL_CLASS(CToolBarCtrl)

#undef VANTOR_CONTROL_CLASS
