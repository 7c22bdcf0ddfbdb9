// CVantorWnd: construction and release, the event tap, the message map, close requests and
// the MDI frame's parts.
#include "gui/vantor_wnd.h"

#include <commctrl.h>

#include "controls/web_browser.h"
#include "interp/vantor.h"

IMPLEMENT_DYNAMIC(CVantorWnd, CWnd)

namespace {
// Commands of an MDI frame's window menu.
constexpr UINT kCascade = 0x8005;
constexpr UINT kTile = 0x8006;
constexpr UINT kArrangeIcons = 0x8007;
}  // namespace

CVantorWnd::CVantorWnd() : m_hCursor(::LoadCursorA(nullptr, IDC_ARROW)), m_pClient(this) {}

CVantorWnd::~CVantorWnd() {
  m_pOwner = nullptr;  // no events while the object goes
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
  if (m_pDrawDC != nullptr) {
    m_nDrawDepth = 1;
    ReleaseDrawDC(m_pDrawDC, FALSE);
  }
  DeleteKeptObjects();
  if (m_pBrowser != nullptr) {
    m_pBrowser->DestroyWindow();
    delete m_pBrowser;
    m_pBrowser = nullptr;
  }
  if (m_pClient != this) delete m_pClient;
  while (!m_controls.IsEmpty()) delete m_controls.RemoveHead();
}

CVantorWnd *CVantorWnd::FromObject(uintptr_t object) {
  CWnd *wnd = reinterpret_cast<CWnd *>(object);
  if (!IsLiveObject(wnd) || !wnd->IsKindOf(RUNTIME_CLASS(CVantorWnd))) return nullptr;
  return static_cast<CVantorWnd *>(wnd);
}

bool CVantorWnd::IsMdiChild() const {
  return m_hWnd != nullptr && (::GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

bool CVantorWnd::Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  if (m_pOwner == nullptr) return true;
  HWND hwnd = m_hWnd;
  Vantor::EventMessage record = {0, message, wParam, lParam, 0, 0, 0};
  int32_t answer = m_pOwner->RunEventRoutine(this, &record, m_strHandler);
  if (result != nullptr) *result = answer;
  // the routine may have closed this window and deleted the object
  return IsLiveObject(this) && FromHandlePermanent(hwnd) == this;
}

// Every message is offered to the handler routine first (WM_PAINT comes from the paint
// handler, the close request from EVENT_WAIT). For a message the class does not handle, a
// routine's non-zero answer replaces the default processing and goes back to Windows.
LRESULT CVantorWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  UINT event = message;
  LPARAM eventParam = lParam;
  if (message == WM_SIZE || message == WM_SIZING) {
    event = EVT_SIZE;
    eventParam = reinterpret_cast<LPARAM>(this);
  } else if (message == WM_COMMAND && lParam != 0) {
    event = EVT_CONTROL;
  }
  if (message == WM_DESTROY) {  // the last event the routine sees
    Vantor *owner = m_pOwner;
    m_pOwner = nullptr;
    if (owner == nullptr) return 0;
    Vantor::EventMessage record = {0, event, wParam, eventParam, 0, 0, 0};
    return owner->RunEventRoutine(this, &record, m_strHandler);
  }
  HWND hwnd = m_hWnd;
  LRESULT result = 0;
  if (message != WM_PAINT && message != static_cast<UINT>(EVT_CLOSE_REQUEST) &&
      !Deliver(event, wParam, eventParam, &result)) {
    return result;
  }
  if (!::IsWindow(hwnd)) return result;
  if (!OnWndMsg(message, wParam, lParam, &result) && result == 0) {
    result = DefaultProcessing(message, wParam, lParam);
  }
  if (message == WM_SIZE) FitBrowser(lParam);
  return result;
}

LRESULT CVantorWnd::DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsMdiFrame()) {
    HWND client = m_pClient->m_hWnd;
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED && RecalcLayout()) return 0;
    return ::DefFrameProcA(m_hWnd, client, message, wParam, lParam);
  }
  if (IsMdiChild()) return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
  return DefWindowProc(message, wParam, lParam);
}

// The message map: what the class answers itself; the routine's answer does not count here.
BOOL CVantorWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  switch (message) {
    case WM_PAINT: OnPaint(); *result = 0; return TRUE;
    case WM_CREATE: *result = OnCreate(wParam, lParam); return TRUE;
    case WM_CLOSE:  // the program decides in its handler what a close request means
      PostMessage(EVT_CLOSE_REQUEST, 0, reinterpret_cast<LPARAM>(this));
      *result = 0;
      return TRUE;
    case WM_ERASEBKGND: *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam)); return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL: *result = OnScroll(message, wParam, lParam); return TRUE;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == m_hWnd) {
        ::SetCursor(m_hCursor);
        *result = TRUE;
      } else {
        *result = DefWindowProc(message, wParam, lParam);
      }
      return TRUE;
    case WM_LBUTTONDOWN:
      SetFocus();
      ::SetActiveWindow(m_hWnd);
      *result = DefWindowProc(message, wParam, lParam);
      return TRUE;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MENUSELECT:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEACTIVATE:
    case WM_ACTIVATE: *result = DefWindowProc(message, wParam, lParam); return TRUE;
    default: return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
}

// An MDI child is destroyed by its MDI client, which then activates the next child.
BOOL CVantorWnd::DestroyWindow() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return TRUE;
  if (!IsMdiChild()) return CWnd::DestroyWindow();
  ::SendMessageA(GetParent(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
  return TRUE;
}

// The window menu of an MDI frame.
BOOL CVantorWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsMdiFrame() && m_pClient->m_hWnd != nullptr) {
    switch (LOWORD(wParam)) {
      case kCascade: m_pClient->SendMessage(WM_MDICASCADE, 0); return TRUE;
      case kTile: m_pClient->SendMessage(WM_MDITILE, MDITILE_HORIZONTAL); return TRUE;
      case kArrangeIcons: m_pClient->SendMessage(WM_MDIICONARRANGE); return TRUE;
      default: break;
    }
  }
  return CWnd::OnCommand(wParam, lParam);
}

CWnd *CVantorWnd::AddControl(CWnd *control) {
  m_controls.AddTail(control);
  if (IsMdiFrame()) RecalcLayout();
  return control;
}

// Fits the MDI client between the visible tool bars and status bars of the frame.
BOOL CVantorWnd::RecalcLayout() {
  if (m_controls.IsEmpty() || !IsMdiFrame()) return FALSE;
  RECT area;
  GetClientRect(&area);
  bool bar = false;
  for (POSITION p = m_controls.GetHeadPosition(); p != nullptr;) {
    CWnd *control = static_cast<CWnd *>(m_controls.GetNext(p));
    if (control->m_hWnd == nullptr || !control->IsWindowVisible()) continue;
    char cls[32] = {};
    ::GetClassNameA(control->m_hWnd, cls, sizeof cls);
    RECT r;
    control->GetWindowRect(&r);
    int width = r.right - r.left, height = r.bottom - r.top;
    if (lstrcmpiA(cls, STATUSCLASSNAMEA) == 0) {
      area.bottom -= height;
      bar = true;
    } else if (lstrcmpiA(cls, TOOLBARCLASSNAMEA) == 0) {
      LONG style = ::GetWindowLongA(control->m_hWnd, GWL_STYLE);
      bool vertical = (style & CCS_VERT) != 0;
      if ((style & 3) == CCS_TOP) (vertical ? area.left += width : area.top += height);
      if ((style & 3) == CCS_BOTTOM) (vertical ? area.right -= width : area.bottom -= height);
      bar = true;
    }
  }
  if (bar) m_pClient->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top);
  return bar;
}
