// Window utilities that draw or set up drawing: flood fill, the pen style of later pens, the
// drawing context held by the program, text measuring and the window colour.
#include <cstring>

#include "gui/drawing.h"

namespace {

constexpr int kLastPenStyle =
    PS_INSIDEFRAME;  // solid, dash, dot, dash-dot, dash-dot-dot, null, inside frame

// The low 32 bits of a device context handle: what a program keeps of it in an INT.
int32_t HandleBits(HDC dc) {
  return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(dc)));
}

}  // namespace

// FLOOD_FILL window, x, y, colour   -- fills the connected area that has the colour of the
// pixel at (x, y)
Statement *Vantor::FloodFillArea(Statement *st) {
  Drawing d;
  if (!d.Begin(this, st, 4, 4)) return nullptr;
  HDC dc = *d.dc;
  HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(d.n[2]));
  COLORREF surface = ::GetPixel(dc, d.n[0], d.n[1]);
  HGDIOBJ previous = ::SelectObject(dc, brush);
  if (surface != CLR_INVALID) ::ExtFloodFill(dc, d.n[0], d.n[1], surface, FLOODFILLSURFACE);
  ::SelectObject(dc, previous);
  ::DeleteObject(brush);
  d.End(TRUE);
  return st;
}

// SET_LINE_STYLE window, style, width   -- for the pens of the next SET_PEN_COLOR
// style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside frame (Windows
// draws the broken styles only one pixel wide). A style outside these or a negative width is
// E_OUT_OF_RANGE, as no pen could be made of it. A dialog draws nothing and keeps no pen: for
// it the statement does nothing.
Statement *Vantor::SetLineStyle(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  ArgValue a, style, width;
  CWnd *wnd = WindowOrDialogArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (FetchArg(&style, st, 1, WANT_NUMBER) == nullptr ||
      FetchArg(&width, st, 2, WANT_NUMBER) == nullptr) {
    return nullptr;
  }
  if (style.int32 < 0 || style.int32 > kLastPenStyle || width.int32 < 0)
    return Error(E_OUT_OF_RANGE);
  CVantorWnd *window = CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(wnd));
  if (window == nullptr) return st;
  window->m_nPenStyle = style.int32;
  window->m_nPenWidth = width.int32;
  return st;
}

// GET_DRAWING_DC(window) -> INT the handle of the window's drawing context, held until
// RELEASE_DRAWING_DC; the drawing statements in between draw into it.
Statement *Vantor::GetDrawingDc(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  CDC *dc = wnd->AcquireDrawDC();
  if (dc == wnd->m_pDrawDC) wnd->m_bDrawDCHandedOut = TRUE;
  return IntResult(st, dc != nullptr ? HandleBits(*dc) : 0);
}

// RELEASE_DRAWING_DC window, handle   -- the outermost release shows the picture and frees
// the context. A handle that is not the one the window holds is E_OUT_OF_RANGE: giving back
// a context the program does not hold would free it under the statements that do.
Statement *Vantor::ReleaseDrawingDc(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  CDC *held = wnd->m_pPrintDC != nullptr ? wnd->m_pPrintDC : wnd->m_pEraseDC;
  if (held == nullptr && wnd->m_nDrawDepth > 0) held = wnd->m_pDrawDC;
  if (held == nullptr || HandleBits(*held) != a.int32) return Error(E_OUT_OF_RANGE);
  wnd->ReleaseDrawDC(held, TRUE);
  return st;
}

// GET_TEXT_SIZE window, text, width, height   -- the text's extent in the window's font; a
// width or height argument that is not an INT variable is left out without error
Statement *Vantor::GetTextSize(Statement *st) {
  if (st->count != 4) return Error(E_ARG_COUNT);
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  CDC *dc = wnd->AcquireDrawDC();
  ArgValue text;
  if (FetchArg(&text, st, 1, T_STRING) != nullptr) {
    const char *s = text.text != nullptr ? text.text : "";
    SIZE size = {};
    ::GetTextExtentPoint32A(*dc, s, static_cast<int>(strlen(s)), &size);
    const int32_t values[2] = {size.cx, size.cy};
    for (int i = 0; i < 2; ++i) {
      ArgValue to;
      if (FetchArg(&to, st, 2 + i, T_INT) == nullptr) {
        errorCode = E_NONE;
        continue;
      }
      if (to.variable != nullptr && to.element != nullptr)
        memcpy(to.element, &values[i], sizeof values[i]);
    }
  }
  wnd->ReleaseDrawDC(dc, TRUE);
  return errorCode == 0 ? st : nullptr;
}

// SET_WINDOW_COLOR window, colour   -- a back-buffered window is cleared in the colour (all
// earlier drawing goes); another is erased in it when it next paints
Statement *Vantor::SetWindowColor(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  COLORREF color = static_cast<COLORREF>(a.int32);
  wnd->m_crBack = color;
  if (wnd->m_bAutoDraw) {
    CDC *dc = wnd->AcquireDrawDC();
    dc->FillSolidRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                      color);
    wnd->ReleaseDrawDC(dc, TRUE);
  } else {
    wnd->InvalidateRect(nullptr, TRUE);
  }
  return st;
}
