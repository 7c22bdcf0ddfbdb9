// CVantorDlg: base units, controls, the event tap and the OK and Cancel keys.
#include "gui/vantor_dlg.h"

#include "controls/color_control.h"
#include "controls/control_types.h"
#include "gui/dialog_mark.h"
#include "interp/vantor.h"

namespace {

// The dialog font's average character width + 1 and height, in pixels.
void MeasureBaseUnits(int *cx, int *cy) {
  LOGFONTA font = {};
  font.lfHeight = 8;
  font.lfWeight = FW_NORMAL;
  lstrcpynA(font.lfFaceName, "MS Sans Serif", sizeof font.lfFaceName);
  HFONT made = ::CreateFontIndirectA(&font);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, made);
  TEXTMETRICA metrics = {};
  ::GetTextMetricsA(dc, &metrics);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(made);
  *cx = metrics.tmAveCharWidth + 1;
  *cy = metrics.tmHeight;
  // a screen without that font still gets a usable dialog
  if (*cx <= 1) *cx = 5;
  if (*cy <= 0) *cy = 13;
}

}  // namespace

CVantorDlg::CVantorDlg(CWnd *parent)
    : CDialog(parent), m_pTemplate(new CDlgTempl), m_pParent(parent) {
  MeasureBaseUnits(&m_cxBase, &m_cyBase);
}

CVantorDlg::~CVantorDlg() {
  m_pOwner = nullptr;  // no events while the object goes
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
  while (!m_controls.IsEmpty()) delete m_controls.RemoveHead();
  delete m_pTemplate;
}

CVantorDlg *CVantorDlg::FromObject(uintptr_t object) {
  CWnd *wnd = reinterpret_cast<CWnd *>(object);
  if (!IsLiveObject(wnd) || !wnd->IsKindOf(RUNTIME_CLASS(CDialog))) return nullptr;
  return static_cast<CVantorDlg *>(wnd);
}

short CVantorDlg::HorizontalUnits(double pixels) const {
  return static_cast<short>(pixels * 4 / m_cxBase);
}

short CVantorDlg::VerticalUnits(double pixels) const {
  return static_cast<short>(pixels * 8 / m_cyBase);
}

BOOL CVantorDlg::AddControl(int32_t type, const char *title, DWORD style, const RECT &units,
                            WORD id) {
  const ControlType *kind = FindControlType(type);
  if (kind == nullptr) return FALSE;
  CWnd *control = kind->make();
  CColorControl::Of(control)->dialogItemId = id;
  m_controls.AddTail(control);
  DWORD itemStyle = ControlStyle(style) | kind->style | kind->dialogStyle;
  return m_pTemplate->AddItem(static_cast<short>(units.left), static_cast<short>(units.top),
                              static_cast<short>(units.right - units.left),
                              static_cast<short>(units.bottom - units.top), id, itemStyle,
                              kind->dialogClass, title, 0, nullptr, 0);
}

bool CVantorDlg::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pOwner == nullptr) return true;
  // A routine that failed (or said END) while the modal dialog was still being made could not
  // end it: its loop would wait for ever with the error unreported. It ends at the next message.
  if (!m_bModeless && (m_pOwner->errorCode != 0 || m_pOwner->ended)) {
    ::EndDialog(m_hWnd, 0);
    return true;
  }
  HWND hwnd = m_hWnd;
  Vantor::EventMessage record = {0, message, wParam, lParam, 0, 0, 0};
  m_pOwner->RunEventRoutine(this, &record, m_strHandler);
  return IsLiveObject(this) && FromHandlePermanent(hwnd) == this;
}

// The dialog handles each message first; then the handler routine sees it (its answer is not
// used). A size event of a dialog carries no size type.
LRESULT CVantorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  UINT event = message;
  WPARAM eventW = wParam;
  LPARAM eventL = lParam;
  if (message == WM_SIZE || message == WM_SIZING) {
    event = EVT_SIZE;
    eventW = 0;
    eventL = reinterpret_cast<LPARAM>(this);
  } else if (message == WM_COMMAND && lParam != 0) {
    event = EVT_CONTROL;
  }
  HWND hwnd = m_hWnd;
  if (message == WM_DESTROY) ::RemovePropA(hwnd, kProgramDialogProperty);
  LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  // the dialog may have been closed, or its object deleted, by what the message ran
  if (IsLiveObject(this) && FromHandlePermanent(hwnd) == this) Deliver(event, eventW, eventL);
  return result;
}

// The colour family objects take over the dialog's controls of their identifiers.
BOOL CVantorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetPropA(m_hWnd, kProgramDialogProperty, reinterpret_cast<HANDLE>(1));
  for (POSITION p = m_controls.GetHeadPosition(); p != nullptr;) {
    CWnd *control = static_cast<CWnd *>(m_controls.GetNext(p));
    CColorControl *colors = CColorControl::Of(control);
    if (control->m_hWnd == nullptr)
      control->SubclassDlgItem(static_cast<UINT>(colors->dialogItemId), this);
  }
  return TRUE;
}

// Enter ends a modal dialog with 1; a modeless one stays.
void CVantorDlg::OnOK() {
  if (!m_bModeless) CDialog::OnOK();
}

// Esc and the close box: a modal dialog ends with 2; a modeless one asks the program, which
// decides in its handler routine (the event names no window).
void CVantorDlg::OnCancel() {
  if (!m_bModeless) return CDialog::OnCancel();
  if (m_pOwner != nullptr) {
    Vantor::EventMessage record = {0, static_cast<uint32_t>(EVT_CLOSE_REQUEST), 0, 0, 0, 0, 0};
    m_pOwner->RunEventRoutine(this, &record, m_strHandler);
  }
}
