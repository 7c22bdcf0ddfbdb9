// Opening, closing and centering program windows, and choosing the window PRINT draws into.
#include <cstdio>

#include "gui/window_objects.h"

namespace {

// Flag bits of WINDOW_OPEN that are not window styles.
constexpr uint32_t kNoBackBuffer = 0x10;
constexpr uint32_t kMdiFrame = 0x20;
constexpr uint32_t kNoTitle = 0x40;
constexpr uint32_t kBrowser = 0x100;
constexpr uint32_t kToolWindow = 0x200;
constexpr uint32_t kOwnFlags = kNoBackBuffer | kMdiFrame | kNoTitle | kBrowser | kToolWindow;

// Window menu of an MDI frame, and its MDI client.
constexpr UINT kCascade = 0x8005;
constexpr UINT kTile = 0x8006;
constexpr UINT kArrangeIcons = 0x8007;
constexpr UINT kClientId = 0xCAC;
constexpr UINT kFirstChildId = 0x4050;

// The window the program's routines may have closed while it was being created or shown.
bool StillOpen(CVantorWnd *wnd) { return CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(wnd)) == wnd; }

// The menu bar with the window menu, and the MDI client filling the frame.
void MakeMdiFrame(CVantorWnd *frame, int show) {
  HMENU bar = ::CreateMenu(), popup = ::CreatePopupMenu();
  ::AppendMenuA(popup, MF_STRING, kCascade, "&Cascade");
  ::AppendMenuA(popup, MF_STRING, kTile, "&Tile");
  ::AppendMenuA(popup, MF_STRING, kArrangeIcons, "&Arrange Icons");
  ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Window");
  ::SetMenu(frame->m_hWnd, bar);  // destroyed with the window
  CLIENTCREATESTRUCT create = {popup, kFirstChildId};
  RECT r;
  frame->GetClientRect(&r);
  CWnd *client = new CWnd;
  if (!client->CreateEx(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0,
                        r.right, r.bottom, frame->m_hWnd, reinterpret_cast<HMENU>(kClientId), &create)) {
    delete client;
    return;
  }
  client->ShowWindow(show);
  frame->m_pClient = client;
}

}  // namespace

// WINDOW_OPEN window, x, y, width, height, flags, parent, title, handler   -> INT 1, or 0
Statement *Vantor::WindowOpen(Statement *st) {
  OpenArguments args;
  if (!FetchOpenArguments(this, st, T_WINDOW, WANT_WINDOW, &args)) return nullptr;
  Variable *var = args.variable;
  const int32_t *n = args.numbers;
  CWnd *parent = args.parent;
  const char *title = args.title;
  Variable *label = args.handler;

  CVantorWnd *wnd = new CVantorWnd;
  StoreHandle(var->data, reinterpret_cast<uintptr_t>(wnd));
  snprintf(wnd->m_strHandler, sizeof wnd->m_strHandler, "%s", label->name);
  wnd->m_pOwner = this;
  uint32_t flags = static_cast<uint32_t>(n[4]);
  if (flags & kNoBackBuffer) wnd->m_bAutoDraw = FALSE;
  CVantorWnd *parentWnd = parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CVantorWnd))
                              ? static_cast<CVantorWnd *>(parent) : nullptr;
  bool mdiChild = parentWnd != nullptr && parentWnd->IsMdiFrame();
  bool frame = (flags & kMdiFrame) != 0;
  DWORD style = flags & ~kOwnFlags;
  style |= parent != nullptr ? WS_CHILD | WS_CLIPSIBLINGS : WS_CLIPCHILDREN | WS_POPUP;
  if (!(flags & kNoTitle)) style |= WS_CAPTION | WS_SYSMENU;
  DWORD exStyle = mdiChild ? WS_EX_MDICHILD : (flags & kToolWindow) ? WS_EX_TOOLWINDOW : 0;
  HWND parentHandle = parentWnd != nullptr ? parentWnd->m_pClient->m_hWnd
                                           : parent != nullptr ? parent->m_hWnd : nullptr;
  // the handler routine sees WM_CREATE and the first size events from inside this statement
  BOOL created = wnd->CreateEx(exStyle, (frame ? frameClass : windowClass).Text(), title, style, n[0], n[1],
                               n[2], n[3], parentHandle, nullptr);
  if (errorCode != 0) return nullptr;
  if (!created || !StillOpen(wnd)) return IntResult(st, 0);
  int show = (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
  wnd->ShowWindow(show);
  if (errorCode != 0) return nullptr;
  if (!StillOpen(wnd)) return IntResult(st, 0);
  // a browser window whose browser cannot be made stays open, but says so: 0, as for a
  // window that could not be made, so that the program need not find out by failing
  bool browserMissing = false;
  if (frame) {
    MakeMdiFrame(wnd, show);
  } else if (flags & kBrowser) {
    browserMissing = !wnd->CreateBrowser();
    if (errorCode != 0) return nullptr;
    if (!StillOpen(wnd)) return IntResult(st, 0);
  }
  openWindows.AddTail(wnd);
  return IntResult(st, browserMissing ? 0 : 1);
}

// WINDOW_CLOSE window   -- a window variable is emptied and its object deleted
Statement *Vantor::WindowClose(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue a;
  if (FetchArg(&a, st, 0, T_WINDOW) == nullptr) return nullptr;
  CVantorWnd *wnd = CVantorWnd::FromObject(a.object);
  if (wnd == nullptr) return Error(E_NULL_WINDOW);
  RemoveOpenWindow(this, wnd);
  if (a.variable != nullptr && a.element != nullptr) StoreHandle(a.element, 0);
  wnd->DestroyWindow();
  ForgetWindow(this, wnd);
  constants[EV_WINDOW] = 0;
  eventWindow = 0;
  if (a.variable != nullptr) delete wnd;
  return st;
}

// SET_OUTPUT_WINDOW [window]   -- without one (or with 0) PRINT writes to the console again
Statement *Vantor::SetOutputWindow(Statement *st) {
  if (st->count > 1) return Error(E_ARG_COUNT);
  printWindow = nullptr;
  if (st->count == 0) return st;
  ArgValue a;
  if (FetchArg(&a, st, 0, T_WINDOW) == nullptr) return nullptr;
  if (a.object == 0) return st;
  CVantorWnd *wnd = CVantorWnd::FromObject(a.object);
  if (wnd == nullptr || wnd->m_hWnd == nullptr) return Error(E_NULL_WINDOW);
  printWindow = wnd;
  return st;
}

// WINDOW_CENTER window   -- over its parent or owner, else on the screen
Statement *Vantor::WindowCenter(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  wnd->CenterWindow();
  return st;
}
