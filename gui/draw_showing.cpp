// Showing what drawing statements drew. Putting each drawn area on the screen at once costs a
// repaint of the window per statement, which makes long drawing loops slow; so drawn areas
// are gathered and shown together once a frame has passed since the first of them, and
// whenever the program lets anyone else look: before it waits, before a message box, a dialog
// or a call into a library, when an event routine returns, and when the run ends.
#include "gui/window_objects.h"
#include "interp/platform.h"

namespace {

constexpr DWORD kFrameMilliseconds = 16;

}  // namespace

void CVantorWnd::ShowWithinFrame(const RECT &area) {
  if (::IsRectEmpty(&m_rcUnshown)) m_dwUnshownSince = ::GetTickCount();
  ::UnionRect(&m_rcUnshown, &m_rcUnshown, &area);
  // a window without a program to call it back in time shows at once
  if (ShowDrawnWhenDue() && m_pOwner != nullptr) m_pOwner->drawingsUnshown = true;
}

void CVantorWnd::ShowUnshown() {
  if (::IsRectEmpty(&m_rcUnshown) || m_hWnd == nullptr) return;
  RECT area = m_rcUnshown;
  ::SetRectEmpty(&m_rcUnshown);
  InvalidateRect(&area, FALSE);
  UpdateWindow();
}

bool CVantorWnd::ShowDrawn() {
  ShowUnshown();
  LetGoOfBackBuffer();
  return false;
}

// Due a frame after the first unshown drawing; the back buffer is let go of a frame after the
// last showing when nothing was drawn since.
bool CVantorWnd::ShowDrawnWhenDue() {
  bool unshown = !::IsRectEmpty(&m_rcUnshown);
  if (!unshown && m_hHeldFrom == nullptr) return false;
  DWORD now = ::GetTickCount();
  if (m_pOwner != nullptr && now - m_dwUnshownSince < kFrameMilliseconds) return true;
  if (!unshown || m_pOwner == nullptr) return ShowDrawn();
  ShowUnshown();
  m_dwUnshownSince = now;
  return true;
}

// Every open program window's areas, all or those due; vm->drawingsUnshown stays set while
// some wait.
void platform::ShowDrawings(Vantor *vm, bool dueOnly) {
  bool waiting = false;
  for (PtrList::Node *n = vm->openWindows.Head(); n != nullptr; n = n->next) {
    CVantorWnd *wnd = CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(n->data));
    if (wnd == nullptr) continue;
    waiting |= dueOnly ? wnd->ShowDrawnWhenDue() : wnd->ShowDrawn();
  }
  vm->drawingsUnshown = waiting;
}
