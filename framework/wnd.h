// CWnd: a window object bound to its HWND through one map, fed by one window procedure.
// Windows of our own classes are bound while they are created; windows of system classes
// (controls, the MDI client) are subclassed, so every bound window receives the notifications
// its parent reflects back to it.
#pragma once
#include <windows.h>

#include "framework/object.h"

class CWnd : public CObject {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd();
  ~CWnd() override;  // unbinds; a window that still exists is destroyed
  CWnd(const CWnd &) = delete;
  CWnd &operator=(const CWnd &) = delete;

  // The object bound to a window, or nullptr.
  static CWnd *FromHandlePermanent(HWND hwnd);
  // True while object is a framework window object that has not been deleted.
  static bool IsLiveObject(const void *object);

  BOOL CreateEx(DWORD exStyle, const char *className, const char *title, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menu, void *param = nullptr);
  BOOL Attach(HWND hwnd);
  HWND Detach();
  BOOL SubclassWindow(HWND hwnd);  // binds a window whose class has its own procedure
  // Binds this object to the child of parent with the identifier id.
  BOOL SubclassDlgItem(UINT id, CWnd *parent);
  // Called when the object is bound to its window, before the window's first message when the
  // framework creates it; a class adjusts its window's style here.
  virtual void PreSubclassWindow() {}

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(MSG *msg);
  virtual BOOL DestroyWindow();
  virtual void PostNcDestroy() {}
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // A notification the parent reflects back to the control that sent it; TRUE when handled,
  // with the parent's answer in *result.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
  // An event of an ActiveX control hosted in a child window (COleControlWnd); TRUE when handled.
  virtual BOOL OnControlEvent(CWnd *, DISPID, DISPPARAMS *) { return FALSE; }

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
  BOOL ShowWindow(int show) { return ::ShowWindow(m_hWnd, show); }
  BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL InvalidateRect(const RECT *rect, BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, rect, erase); }
  void GetClientRect(RECT *rect) const { ::GetClientRect(m_hWnd, rect); }
  void GetWindowRect(RECT *rect) const { ::GetWindowRect(m_hWnd, rect); }
  void ScreenToClient(RECT *rect) const;
  HWND GetParent() const { return ::GetParent(m_hWnd); }
  HWND SetFocus() { return ::SetFocus(m_hWnd); }
  HWND GetTopWindow() const { return ::GetTopWindow(m_hWnd); }
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  int GetWindowText(char *text, int size) const { return ::GetWindowTextA(m_hWnd, text, size); }
  HDC GetDC() { return ::GetDC(m_hWnd); }
  int ReleaseDC(HDC dc) { return ::ReleaseDC(m_hWnd, dc); }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  void CenterWindow();  // over the parent, else the owner, else the screen's work area

  HWND m_hWnd = nullptr;

 protected:
  // The message dispatch of the class: TRUE when the message was handled, its answer in
  // *result. CWnd reflects control notifications to the control's object and routes commands.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
  // Scroll messages: reflected to a scroll bar control, else default processing.
  LRESULT OnScroll(UINT message, WPARAM wParam, LPARAM lParam);

  WNDPROC m_pfnSuper = nullptr;  // the class's own procedure of a subclassed window

  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// Windows created between these two calls are bound to wnd before their first message: the first
// window created on the thread in between is wnd's. Calls may nest.
void AfxHookWindowCreate(CWnd *wnd);
void AfxUnhookWindowCreate();

// The one window procedure of the framework's window classes.
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
