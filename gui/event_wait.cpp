// EVENT_WAIT: the main flow's wait for window events. One message of a program window is
// taken per execution; the handler routines run nested inside it.
#include <vector>

#include "gui/vantor_dlg.h"
#include "gui/window_objects.h"

namespace {

// The program windows open now, in list order.
std::vector<CWnd *> OpenProgramWindows(const Vantor &vm) {
  std::vector<CWnd *> windows;
  for (PtrList::Node *n = vm.openWindows.Head(); n != nullptr; n = n->next) {
    if (n->data != nullptr) windows.push_back(static_cast<CWnd *>(n->data));
  }
  return windows;
}

// The first window, in order, with a queued message; a window closed by an earlier handler
// of this execution is skipped.
CWnd *TakeMessage(const std::vector<CWnd *> &windows, MSG *msg) {
  for (CWnd *wnd : windows) {
    if (!CWnd::IsLiveObject(wnd) || wnd->m_hWnd == nullptr) continue;
    if (::PeekMessageA(msg, wnd->m_hWnd, 0, 0, PM_REMOVE)) return wnd;
  }
  return nullptr;
}

// A program window's close request found among other messages.
CWnd *CloseRequestOf(const std::vector<CWnd *> &windows, const MSG &msg) {
  if (msg.message != static_cast<UINT>(EVT_CLOSE_REQUEST)) return nullptr;
  for (CWnd *wnd : windows) {
    if (CWnd::IsLiveObject(wnd) && wnd->m_hWnd != nullptr && wnd->m_hWnd == msg.hwnd) return wnd;
  }
  return nullptr;
}

void Dispatch(MSG *msg) {
  ::TranslateMessage(msg);
  ::DispatchMessageA(msg);
}

const char *RoutineOf(CWnd *wnd) {
  if (wnd->IsKindOf(RUNTIME_CLASS(CDialog))) return static_cast<CVantorDlg *>(wnd)->m_strHandler;
  if (!wnd->IsKindOf(RUNTIME_CLASS(CVantorWnd))) return nullptr;
  return static_cast<CVantorWnd *>(wnd)->m_strHandler;
}

}  // namespace

// EVENT_WAIT [anything]   -- with an argument (never evaluated) only queued events are handled
Statement *Vantor::EventWait(Statement *st) {
  if (st->count > 1) return Error(E_SYNTAX);
  std::vector<CWnd *> windows = OpenProgramWindows(*this);
  MSG msg;
  CWnd *hit = TakeMessage(windows, &msg);
  if (hit == nullptr) {
    // other messages of the thread; a close request among them is kept, not lost
    while (hit == nullptr && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      hit = CloseRequestOf(windows, msg);
      if (hit == nullptr) Dispatch(&msg);
    }
    if (hit == nullptr && st->count == 0) {
      if (debugger != nullptr) debugger->OnWaiting();
      ::WaitMessage();
    }
    if (hit == nullptr) hit = TakeMessage(windows, &msg);
  }
  if (hit != nullptr) {
    bool dialogKeys = hit->IsKindOf(RUNTIME_CLASS(CDialog)) ||
                      (hit->IsKindOf(RUNTIME_CLASS(CVantorWnd)) && static_cast<CVantorWnd *>(hit)->m_bDialogKeys);
    if (!hit->PreTranslateMessage(&msg) && !(dialogKeys && ::IsDialogMessageA(hit->m_hWnd, &msg))) {
      Dispatch(&msg);
    }
    if (msg.message == static_cast<UINT>(EVT_CLOSE_REQUEST) && CWnd::IsLiveObject(hit)) {
      EventMessage record = {reinterpret_cast<uintptr_t>(msg.hwnd), msg.message, msg.wParam, msg.lParam,
                             static_cast<uint32_t>(msg.time), msg.pt.x, msg.pt.y};
      RunEventRoutine(hit, &record, RoutineOf(hit));
    }
  }
  return errorCode != 0 || ended ? nullptr : st;
}
