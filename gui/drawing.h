// What the drawing statements share: the frame every one of them runs in, and the pen that
// lines and outlines are drawn with.
#pragma once
#include "gui/window_objects.h"

// Count check, window, numbers, then the window's drawing context until End gives it back.
struct Drawing {
  CVantorWnd *wnd = nullptr;
  CDC *dc = nullptr;
  int32_t n[kMaxArgs] = {};  // the numbers after the window
  int count = 0;             // how many there are

  bool Begin(Vantor *vm, Statement *st, int least, int most);
  void End(BOOL update) { wnd->ReleaseDrawDC(dc, update); }
};

// A pen of the window's style and width (the window's line pen), selected while this lives;
// the previous pen returns.
class CTempPen {
 public:
  CTempPen(const Drawing &d, COLORREF color);
  ~CTempPen();
  CTempPen(const CTempPen &) = delete;
  CTempPen &operator=(const CTempPen &) = delete;

 private:
  CDC *m_pDC;
  HGDIOBJ m_previous;
};
