// The colour control family: every control a program creates is one of these classes, a
// system control class with the CColorControl mix-in, which holds the control's own colours,
// background brush and font. The parent reflects each colour request back to the control,
// which answers it from the mix-in; push buttons paint themselves (owner-drawn).
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/controls.h"
#include "framework/gdi.h"

class CColorControl {
 public:
  CColorControl();
  virtual ~CColorControl();
  CColorControl(const CColorControl &) = delete;
  CColorControl &operator=(const CColorControl &) = delete;

  virtual void SetBackgroundColor(COLORREF color);

  int dialogItemId = 0;  // Windows id of a control that a dialog template defines
  CFont controlFont;     // the font the program chose; empty until then
  COLORREF textColor;
  COLORREF backColor;
  CBrush *backBrush;

  // The mix-in of a window object, or nullptr when it is no colour control.
  static CColorControl *Of(CWnd *wnd);

 protected:
  // How a class answers a colour request: with its brush made on demand (standard), as a scroll
  // bar (no brush in the system colour), or only with a brush it already has (plain).
  enum class ColorRule { kStandard, kScrollBar, kPlain };
  // Answers a reflected WM_CTLCOLOR* request; FALSE leaves it to the parent's default handling.
  BOOL AnswerColor(ColorRule rule, UINT message, WPARAM wParam, LRESULT *result);
};

class CColorButton : public CButton, public CColorControl {
  DECLARE_DYNAMIC(CColorButton)
 public:
  CColorButton();
  void PreSubclassWindow() override;
  virtual void DrawItem(const DRAWITEMSTRUCT *item);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;
};

class CColorComboBox : public CComboBox, public CColorControl {
  DECLARE_DYNAMIC(CColorComboBox)
 public:
  CColorComboBox();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;
};

class CColorEdit : public CEdit, public CColorControl {
  DECLARE_DYNAMIC(CColorEdit)
 public:
  CColorEdit();
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;
};

class CColorListBox : public CListBox, public CColorControl {
  DECLARE_DYNAMIC(CColorListBox)
 public:
  CColorListBox();
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;
};

class CColorScrollBar : public CScrollBar, public CColorControl {
  DECLARE_DYNAMIC(CColorScrollBar)
 public:
  CColorScrollBar();
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;
};

class CColorStatic : public CStatic, public CColorControl {
  DECLARE_DYNAMIC(CColorStatic)
 public:
  CColorStatic();
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;
};

class CColorStatus : public CStatusBarCtrl, public CColorControl {
  DECLARE_DYNAMIC(CColorStatus)
 public:
  CColorStatus();
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;
};

class CColorListView : public CListCtrl, public CColorControl {
  DECLARE_DYNAMIC(CColorListView)
 public:
  CColorListView();
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;
};

struct REOLECallback;

class CColorRichEdit : public CRichEditCtrl, public CColorControl {
  DECLARE_DYNAMIC(CColorRichEdit)
 public:
  CColorRichEdit();
  ~CColorRichEdit() override;
  void SetBackgroundColor(COLORREF color) override;
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  REOLECallback *m_pCallback;
};

class CColorToolbar : public CToolBarCtrl, public CColorControl {
  DECLARE_DYNAMIC(CColorToolbar)
 public:
  CColorToolbar();
  ~CColorToolbar() override;
  // Replaces the buttons: ids in order (0 is a separator), or count plain buttons without ids.
  BOOL SetButtons(const int32_t *ids, int count);
  // Adds or replaces the tooltip text of a button (program id); at most 79 characters are kept.
  void SetToolTipText(int32_t id, const char *text);
  const char *ToolTipText(int32_t id) const;
  // The button images loaded for this bar, freed with it (the control keeps using them).
  void OwnBitmap(HBITMAP bitmap) { m_hBitmap = bitmap; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct ToolTipEntry {
    ToolTipEntry *next;
    int32_t id;
    char text[80];
  };
  BOOL OnNotify(NMHDR *header, LRESULT *result);
  ToolTipEntry *m_pToolTips = nullptr;
  HBITMAP m_hBitmap = nullptr;
};

// Bitmaps of bitmap buttons and statics, named by the control's text.
namespace control_bitmap {
// A text with a colon is a file; one starting with a digit the number of a bitmap resource
// of the program; any other text the resource's name. nullptr when it cannot be loaded.
HBITMAP LoadNamed(const char *text);
HBITMAP LoadFile(const char *path);
}  // namespace control_bitmap
