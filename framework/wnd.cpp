// CWnd: the HWND map, the window procedure, subclassing and message reflection.
#include "framework/wnd.h"

#include <map>
#include <set>

IMPLEMENT_DYNAMIC(CWnd, CObject)

namespace {

std::map<HWND, CWnd *> &WindowMap() {
  static std::map<HWND, CWnd *> map;
  return map;
}

std::set<const void *> &LiveObjects() {
  static std::set<const void *> live;
  return live;
}

// The object whose window is being created: the creation hook (or, failing that, the first
// message of the new window) binds it.
CWnd *g_creating = nullptr;
HHOOK g_createHook = nullptr;
int g_hookDepth = 0;

// Runs before the new window gets any message, so that even WM_NCCREATE and WM_CREATE of a
// system class reach the object bound to it.
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_creating != nullptr) {
    CWnd *wnd = g_creating;
    g_creating = nullptr;
    wnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
  }
  return ::CallNextHookEx(g_createHook, code, wParam, lParam);
}

// The window a reflected notification comes from, or nullptr.
HWND NotifyingChild(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY: return lParam != 0 ? reinterpret_cast<const NMHDR *>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
      return wParam != 0 && lParam != 0 ? reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)->hwndItem : nullptr;
    default: return nullptr;
  }
}

}  // namespace

CWnd::CWnd() { LiveObjects().insert(this); }

CWnd::~CWnd() {
  LiveObjects().erase(this);
  if (g_creating == this) g_creating = nullptr;
  HWND hwnd = Detach();
  if (hwnd != nullptr && ::IsWindow(hwnd)) ::DestroyWindow(hwnd);
}

CWnd *CWnd::FromHandlePermanent(HWND hwnd) {
  auto found = WindowMap().find(hwnd);
  return found != WindowMap().end() ? found->second : nullptr;
}

bool CWnd::IsLiveObject(const void *object) { return object != nullptr && LiveObjects().count(object) != 0; }

BOOL CWnd::CreateEx(DWORD exStyle, const char *className, const char *title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, void *param) {
  AfxHookWindowCreate(this);
  HWND hwnd = ::CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, menu,
                                GetModuleHandleA(nullptr), param);
  AfxUnhookWindowCreate();
  if (hwnd == nullptr) return FALSE;
  // a system class does not call our procedure: bind the window now
  if (m_hWnd == nullptr && !SubclassWindow(hwnd)) return FALSE;
  return m_hWnd == hwnd;
}

BOOL CWnd::Attach(HWND hwnd) {
  if (hwnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hwnd) != nullptr) return FALSE;
  m_hWnd = hwnd;
  WindowMap()[hwnd] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (hwnd == nullptr) return nullptr;
  WindowMap().erase(hwnd);
  if (m_pfnSuper != nullptr) {
    ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
  }
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  WNDPROC previous = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (previous != &AfxWndProc) m_pfnSuper = previous;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd *parent) {
  HWND control = parent != nullptr ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return control != nullptr && SubclassWindow(control);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper != nullptr) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG *) { return FALSE; }

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

// Commands from controls were reflected already; what remains is for the class to handle.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT *) { return FALSE; }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  HWND from = NotifyingChild(message, wParam, lParam);
  CWnd *child = from != nullptr && from != m_hWnd ? FromHandlePermanent(from) : nullptr;
  if (child != nullptr && child->OnChildNotify(message, wParam, lParam, result)) return TRUE;
  if (message == WM_COMMAND && OnCommand(wParam, lParam)) {
    *result = 0;
    return TRUE;
  }
  return FALSE;
}

LRESULT CWnd::OnScroll(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd *bar = lParam != 0 ? FromHandlePermanent(reinterpret_cast<HWND>(lParam)) : nullptr;
  LRESULT result = 0;
  if (bar != nullptr && bar->OnChildNotify(message, wParam, lParam, &result)) return result;
  return DefWindowProc(message, wParam, lParam);
}

void CWnd::ScreenToClient(RECT *rect) const {
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT *>(rect), 2);
}

void CWnd::CenterWindow() {
  HWND parent = GetParent();
  bool child = (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD) != 0;
  RECT area;
  if (child && parent != nullptr) {
    ::GetClientRect(parent, &area);
  } else {
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner != nullptr) {
      ::GetWindowRect(owner, &area);
    } else {
      ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
  }
  RECT r;
  GetWindowRect(&r);
  int width = r.right - r.left, height = r.bottom - r.top;
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The previous object waiting for its window is kept: a creation may start inside another's
// messages (a handler routine opening a window from WM_CREATE of its parent).
namespace {
CWnd *g_outer[64];
}

void AfxHookWindowCreate(CWnd *wnd) {
  if (g_hookDepth < 64) g_outer[g_hookDepth] = g_creating;
  if (g_hookDepth++ == 0) {
    g_createHook = ::SetWindowsHookExA(WH_CBT, CreationHook, nullptr, ::GetCurrentThreadId());
  }
  g_creating = wnd;
}

void AfxUnhookWindowCreate() {
  if (g_hookDepth == 0) return;
  if (--g_hookDepth == 0) {
    ::UnhookWindowsHookEx(g_createHook);
    g_createHook = nullptr;
  }
  g_creating = g_hookDepth < 64 ? g_outer[g_hookDepth] : nullptr;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd *wnd = CWnd::FromHandlePermanent(hwnd);
  if (wnd == nullptr && g_creating != nullptr) {
    wnd = g_creating;
    g_creating = nullptr;
    wnd->Attach(hwnd);
  }
  if (wnd == nullptr) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  // the object may be deleted by what the message runs: only the map is asked afterwards
  LRESULT result = wnd->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    CWnd *still = CWnd::FromHandlePermanent(hwnd);
    if (still != nullptr) {
      still->Detach();
      still->PostNcDestroy();
    }
  }
  return result;
}
