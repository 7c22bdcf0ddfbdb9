// Helpers of the window tests: a program's window read back through the Windows API.
#pragma once
#ifdef _WIN32
#include <windows.h>

#include "gui/vantor_wnd.h"
#include "tests/unit/compiled.h"
#include "tests/unit/test_vantor.h"

// The program window a WINDOW variable holds, or nullptr.
inline CVantorWnd *WindowOf(Vantor &vm, const char *variable) {
  return CVantorWnd::FromObject(ValueOf<uintptr_t>(vm, variable));
}

// A pixel of the window's back buffer, read outside the window's own drawing context.
inline COLORREF BackBufferPixel(CVantorWnd *wnd, int x, int y) {
  HDC memory = ::CreateCompatibleDC(nullptr);
  HGDIOBJ previous = ::SelectObject(memory, wnd->m_bmBack.GetSafeHandle());
  COLORREF color = ::GetPixel(memory, x, y);
  ::SelectObject(memory, previous);
  ::DeleteDC(memory);
  return color;
}

// A pixel of the client area as the screen shows it, after the window has repainted.
inline COLORREF ScreenPixel(HWND hwnd, int x, int y) {
  HDC dc = ::GetDC(hwnd);
  COLORREF color = ::GetPixel(dc, x, y);
  ::ReleaseDC(hwnd, dc);
  return color;
}

// How many pixels of the client rectangle (l, t, r, b) have the colour, as the screen shows them.
inline int ScreenPixelsOf(HWND hwnd, RECT r, COLORREF color) {
  HDC dc = ::GetDC(hwnd);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += ::GetPixel(dc, x, y) == color;
  }
  ::ReleaseDC(hwnd, dc);
  return n;
}

// Runs EVENT_WAIT with one argument: the queued messages of the program's windows, no waiting.
inline bool HandleQueuedEvent(Vantor &vm) {
  Statement *st = vm.NewStatement(kMaxArgs);
  st->opcode = OP_EVENT_WAIT;
  st->count = 1;
  bool ok = vm.EventWait(st) != nullptr;
  vm.FreeStatement(st);
  return ok;
}
#endif
