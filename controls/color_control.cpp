// The colour mix-in, its answers to colour requests, and the controls that add nothing else.
#include "controls/color_control.h"

IMPLEMENT_DYNAMIC(CColorButton, CButton)
IMPLEMENT_DYNAMIC(CColorComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CColorEdit, CEdit)
IMPLEMENT_DYNAMIC(CColorListBox, CListBox)
IMPLEMENT_DYNAMIC(CColorScrollBar, CScrollBar)
IMPLEMENT_DYNAMIC(CColorStatic, CStatic)
IMPLEMENT_DYNAMIC(CColorStatus, CStatusBarCtrl)
IMPLEMENT_DYNAMIC(CColorListView, CListCtrl)
IMPLEMENT_DYNAMIC(CColorRichEdit, CRichEditCtrl)
IMPLEMENT_DYNAMIC(CColorToolbar, CToolBarCtrl)

namespace {

// The seven WM_CTLCOLOR* messages have consecutive numbers, from the message box request to the
// static request, so one range test covers them all.
bool IsColorRequest(UINT message) {
  return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The caller owns the returned brush; the mix-in deletes it in SetBackgroundColor and in its
// destructor.
CBrush *NewBrush(COLORREF color) {
  CBrush *brush = new CBrush;
  brush->CreateSolidBrush(color);
  return brush;
}

}  // namespace

// The first brush is in the window colour while backColor is the button face, so the two differ
// until SetBackgroundColor runs; each constructor below calls it.
CColorControl::CColorControl()
    : textColor(::GetSysColor(COLOR_BTNTEXT)),
      backColor(::GetSysColor(COLOR_BTNFACE)),
      backBrush(NewBrush(::GetSysColor(COLOR_WINDOW))) {}

CColorControl::~CColorControl() {
  delete backBrush;
}

// The brush is rebuilt on every change so that a colour answer always paints in backColor; the old
// brush is deleted first.
void CColorControl::SetBackgroundColor(COLORREF color) {
  backColor = color;
  delete backBrush;
  backBrush = NewBrush(color);
}

// CColorControl is polymorphic, so dynamic_cast can cross from CWnd to this sibling base; it gives
// nullptr for any window object whose class does not derive from both.
CColorControl *CColorControl::Of(CWnd *wnd) {
  return dynamic_cast<CColorControl *>(wnd);
}

BOOL CColorControl::AnswerColor(ColorRule rule, UINT message, WPARAM wParam, LRESULT *result) {
  if (!IsColorRequest(message)) return FALSE;
  // The DC gets the text and background colours before any FALSE return, so even a declined
  // request leaves them set.
  HDC dc = reinterpret_cast<HDC>(wParam);
  ::SetTextColor(dc, textColor);
  ::SetBkColor(dc, backColor);
  // A scroll bar still in the system scroll-bar colour, as CColorScrollBar starts, declines and
  // leaves the painting to the default handling.
  if (rule == ColorRule::kScrollBar && backColor == ::GetSysColor(COLOR_SCROLLBAR)) return FALSE;
  // backBrush is a public field; when it is nullptr, the standard and scroll-bar rules remake it
  // from backColor, while the plain rule declines on the next line.
  if (rule != ColorRule::kPlain && backBrush == nullptr) backBrush = NewBrush(backColor);
  if (backBrush == nullptr) return FALSE;
  *result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(*backBrush));
  return TRUE;
}

CColorEdit::CColorEdit() {
  SetBackgroundColor(::GetSysColor(COLOR_WINDOW));
}

BOOL CColorEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  // The || short-circuits, so the base class sees the message only when AnswerColor declines it.
  return AnswerColor(ColorRule::kStandard, message, wParam, result) ||
         CEdit::OnChildNotify(message, wParam, lParam, result);
}

CColorListBox::CColorListBox() {
  SetBackgroundColor(::GetSysColor(COLOR_WINDOW));
}

BOOL CColorListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  return AnswerColor(ColorRule::kStandard, message, wParam, result) ||
         CListBox::OnChildNotify(message, wParam, lParam, result);
}

CColorScrollBar::CColorScrollBar() {
  SetBackgroundColor(::GetSysColor(COLOR_SCROLLBAR));
}

BOOL CColorScrollBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  return AnswerColor(ColorRule::kScrollBar, message, wParam, result) ||
         CScrollBar::OnChildNotify(message, wParam, lParam, result);
}

CColorStatus::CColorStatus() {
  SetBackgroundColor(::GetSysColor(COLOR_BTNFACE));
}

BOOL CColorStatus::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  return AnswerColor(ColorRule::kPlain, message, wParam, result) ||
         CStatusBarCtrl::OnChildNotify(message, wParam, lParam, result);
}

CColorListView::CColorListView() {
  SetBackgroundColor(::GetSysColor(COLOR_BTNFACE));
}

BOOL CColorListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  return AnswerColor(ColorRule::kPlain, message, wParam, result) ||
         CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

CColorComboBox::CColorComboBox() {
  SetBackgroundColor(::GetSysColor(COLOR_WINDOW));
}

BOOL CColorComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  return AnswerColor(ColorRule::kStandard, message, wParam, result) ||
         CComboBox::OnChildNotify(message, wParam, lParam, result);
}

// The combo box's own edit field and drop-down list ask the combo box for their colours.
LRESULT CColorComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      // The base result comes first; AnswerColor overwrites it only when it answers, otherwise the
      // base brush stands with the DC colours already changed.
      LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
      AnswerColor(ColorRule::kStandard, message, wParam, &result);
      return result;
    }
    // These two messages skip CComboBox's own handling and go straight to the default window
    // procedure.
    case WM_MOUSEMOVE:
    case WM_TIMER:
      return DefWindowProc(message, wParam, lParam);
    default:
      return CComboBox::WindowProc(message, wParam, lParam);
  }
}
