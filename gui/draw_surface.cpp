// The drawing surface of a program window: the back buffer, the drawing state kept between
// statements, the drawing context handed out to statements, painting and background erasing.
// Drawn areas reach the screen within a frame (draw_showing.cpp).
#include "gui/vantor_wnd.h"
#include "interp/vantor.h"

namespace {

bool ReadPen(HDC dc, LOGPEN *pen) {
  return ::GetObjectA(::GetCurrentObject(dc, OBJ_PEN), sizeof *pen, pen) == sizeof *pen;
}

bool ReadFont(HDC dc, LOGFONTA *font) {
  return ::GetObjectA(::GetCurrentObject(dc, OBJ_FONT), sizeof *font, font) != 0;
}

}  // namespace

// After the default creation: the back buffer, cleared to the window colour, and the drawing
// state of a fresh window context (black pen, system font, opaque, white, copy, (0, 0)).
LRESULT CVantorWnd::OnCreate(WPARAM wParam, LPARAM lParam) {
  if (DefaultProcessing(WM_CREATE, wParam, lParam) == -1) return -1;
  int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
  CDC window;
  window.Attach(GetDC());
  CDC &memory = m_dcDraw;  // kept: every drawing statement draws through it
  memory.CreateCompatibleDC(window);
  HGDIOBJ previous = nullptr;
  if (m_bAutoDraw) {
    m_bmBack.CreateCompatibleBitmap(window, cx, cy);
    previous = memory.SelectObject(&m_bmBack);
  }
  m_crBack = ::GetSysColor(COLOR_WINDOW);
  memory.FillSolidRect(0, 0, cx, cy, m_crBack);
  m_ptPen = window.GetCurrentPosition();
  LOGPEN pen;
  if (ReadPen(window, &pen)) m_pen.CreatePenIndirect(&pen);
  LOGFONTA font;
  if (ReadFont(window, &font)) m_font.CreateFontIndirect(&font);
  m_nBkMode = window.GetBkMode();
  m_crTextBack = window.GetBkColor();
  m_nDrawMode = window.GetROP2();
  if (m_bAutoDraw) memory.SelectObject(previous);
  ReleaseDC(window.Detach());
  return 0;
}

CDC *CVantorWnd::AcquireDrawDC() {
  if (m_pPrintDC != nullptr) return m_pPrintDC;
  if (m_pEraseDC != nullptr) return m_pEraseDC;
  if (m_pDrawDC != nullptr && m_nDrawDepth != 0) {
    ++m_nDrawDepth;
    return m_pDrawDC;
  }
  // the memory context was made compatible with the window's context when the window was
  // created; only a window without a back buffer draws through a context of the window
  CDC *dc = &m_dcDraw;
  if (!m_bAutoDraw) {
    dc = new CDC;
    dc->Attach(GetDC());
  }
  // The memory context keeps the window's state between statements (selecting the back buffer
  // or a font costs more than a line, saving and restoring the context several lines): what a
  // statement leaves in it becomes the window's state at the release. A window context gets
  // the state anew every statement, each statement's changes undone by RestoreDC.
  if (m_bAutoDraw) {
    HoldBackBuffer();
    if (!m_bDrawStateKept) SelectDrawState(dc);
    m_bDrawStateKept = TRUE;
  } else {
    dc->SaveDC();
    SelectDrawState(dc);
  }
  ++m_nDrawDepth;
  m_pDrawDC = dc;
  dc->SetBoundsRect(nullptr, DCB_RESET | DCB_ACCUMULATE | DCB_ENABLE);
  return dc;
}

// The window's drawing state into a context: position, pen, font, text colour and modes.
void CVantorWnd::SelectDrawState(CDC *dc) {
  dc->SelectObject(&m_pen);
  dc->SelectObject(&m_font);
  LOGPEN pen;
  if (m_pen.GetLogPen(&pen)) dc->SetTextColor(pen.lopnColor);  // text has the pen's colour
  dc->SetTextAlign(TA_UPDATECP);
  SelectDrawModes(dc);
}

void CVantorWnd::SelectDrawModes(CDC *dc) {
  dc->MoveTo(m_ptPen.x, m_ptPen.y);
  dc->SetBkMode(m_nBkMode);
  dc->SetBkColor(m_crTextBack);
  dc->SetROP2(m_nDrawMode);
}

// Only the outermost release keeps the state (a pen or font left selected becomes the
// window's), shows the drawn bounds (within a frame) and gives the context back.
void CVantorWnd::ReleaseDrawDC(CDC *dc, BOOL update) {
  if (m_pPrintDC != nullptr || m_pEraseDC != nullptr) return;
  if (m_nDrawDepth > 0) --m_nDrawDepth;
  bool show = update && m_bAutoDraw;
  if (m_nDrawDepth > 0) {
    if (show) {
      InvalidateRect(nullptr, FALSE);
      UpdateWindow();
    }
    return;
  }
  m_pDrawDC = nullptr;
  if (dc == nullptr) return;
  m_ptPen = dc->GetCurrentPosition();
  m_nBkMode = dc->GetBkMode();
  m_crTextBack = dc->GetBkColor();
  m_nDrawMode = dc->GetROP2();
  // the window's own pen and font still selected: nothing to make anew. Only a statement that
  // made a pen or font of its own (kept until now) or the program holding the context can
  // have left another one selected: without either they are not asked for.
  bool mayHaveSelected = m_bDrawDCHandedOut || !m_kept.empty();
  LOGPEN pen;
  bool penRead = mayHaveSelected && dc->GetCurrentObject(OBJ_PEN) != m_pen.GetSafeHandle() &&
                 ReadPen(*dc, &pen);
  LOGFONTA font;
  bool fontRead = mayHaveSelected && dc->GetCurrentObject(OBJ_FONT) != m_font.GetSafeHandle() &&
                  ReadFont(*dc, &font);
  RECT bounds;
  bool drawn = show && (dc->GetBoundsRect(&bounds, DCB_RESET) & DCB_SET) != 0;
  // The memory context is in the state just read (statements put back what they select for
  // themselves): only a pen or font of the statement's is replaced by the window's own. Out of
  // the context first, that pen or font and the window's old ones can be deleted.
  if (!m_bAutoDraw) dc->RestoreDC(-1);
  if (m_bAutoDraw && penRead) dc->SelectObject(::GetStockObject(BLACK_PEN));
  if (m_bAutoDraw && fontRead) dc->SelectObject(::GetStockObject(SYSTEM_FONT));
  DeleteKeptObjects();
  if (penRead) m_pen.CreatePenIndirect(&pen);
  if (fontRead) m_font.CreateFontIndirect(&font);
  if (m_bAutoDraw) {
    if (penRead || fontRead) SelectDrawState(dc);
  } else {
    ReleaseDC(dc->Detach());
    delete dc;
  }
  bool handedOut = m_bDrawDCHandedOut;
  m_bDrawDCHandedOut = FALSE;
  if (handedOut && m_bAutoDraw) RenewDrawDC();
  if (drawn) {
    ::InflateRect(&bounds, 1, 1);
    ShowWithinFrame(bounds);
    if (handedOut) ShowDrawn();  // the program drew itself and expects its picture now
  }
  if (m_pOwner == nullptr || !m_pOwner->running) LetGoOfBackBuffer();
}

// The back buffer stays selected in the drawing context while the program draws; anyone else
// who reads it (a test, the printer) gets it once the program lets others look (LetGo...).
void CVantorWnd::HoldBackBuffer() {
  if (m_hHeldFrom != nullptr) return;
  m_hHeldFrom = m_dcDraw.SelectObject(&m_bmBack);
  if (m_pOwner == nullptr) return;
  if (::IsRectEmpty(&m_rcUnshown)) m_dwUnshownSince = ::GetTickCount();
  m_pOwner->drawingsUnshown = true;  // so that it is let go of when the program next waits
}

void CVantorWnd::LetGoOfBackBuffer() {
  if (m_hHeldFrom == nullptr || m_pDrawDC != nullptr) return;
  m_dcDraw.SelectObject(m_hHeldFrom);
  m_hHeldFrom = nullptr;
}

// A context whose handle the program held is freed with its release, so that a handle kept
// afterwards names no context; the next statement draws through a new one.
void CVantorWnd::RenewDrawDC() {
  LetGoOfBackBuffer();
  m_dcDraw.DeleteDC();
  m_bDrawStateKept = FALSE;
  HDC window = GetDC();
  m_dcDraw.CreateCompatibleDC(window);
  ReleaseDC(window);
}

HPEN CVantorWnd::LinePen(COLORREF color) {
  bool same = m_linePen.GetSafeHandle() != nullptr && m_lineMade.lopnColor == color &&
              m_lineMade.lopnStyle == static_cast<UINT>(m_nPenStyle) &&
              m_lineMade.lopnWidth.x == m_nPenWidth;
  if (!same) {
    m_linePen.CreatePen(m_nPenStyle, m_nPenWidth, color);
    m_lineMade = {static_cast<UINT>(m_nPenStyle), {m_nPenWidth, 0}, color};
  }
  return m_linePen;
}

void CVantorWnd::KeepUntilReleased(HGDIOBJ object) { m_kept.push_back(object); }

void CVantorWnd::DeleteKeptObjects() {
  for (HGDIOBJ object : m_kept) ::DeleteObject(object);
  m_kept.clear();
}

void CVantorWnd::OnPaint() {
  RECT update;
  ::GetUpdateRect(m_hWnd, &update, FALSE);
  CPaintDC paint(m_hWnd);
  if (!m_bAutoDraw) {  // the program repaints in its handler
    Deliver(WM_PAINT, 0, 0, nullptr);
    return;
  }
  for (POSITION p = m_controls.GetHeadPosition(); p != nullptr;) {
    CWnd *control = static_cast<CWnd *>(m_controls.GetNext(p));
    if (control->m_hWnd == nullptr || !control->IsWindowVisible()) continue;
    RECT r;
    control->GetWindowRect(&r);
    ScreenToClient(&r);
    paint.ExcludeClipRect(r);
  }
  if (m_pDrawDC != nullptr) {
    // in the middle of a drawing statement the back buffer is selected into its context:
    // copy from there what is to be painted and what was drawn so far
    RECT bounds;
    if ((m_pDrawDC->GetBoundsRect(&bounds, DCB_RESET) & DCB_SET) != 0) {
      ::InflateRect(&bounds, 1, 1);
      ::UnionRect(&update, &update, &bounds);
    }
    paint.BitBlt(update.left, update.top, update.right - update.left, update.bottom - update.top,
                 *m_pDrawDC, update.left, update.top, SRCCOPY);
    return;
  }
  bool held = m_hHeldFrom != nullptr;
  HGDIOBJ previous = held ? nullptr : m_dcDraw.SelectObject(&m_bmBack);
  paint.BitBlt(update.left, update.top, update.right - update.left, update.bottom - update.top,
               m_dcDraw, update.left, update.top, SRCCOPY);
  if (!held) m_dcDraw.SelectObject(previous);
}

// The background in the window colour, then the program's erase event, which draws straight
// into this context with the objects selected there.
LRESULT CVantorWnd::OnEraseBkgnd(HDC hdc) {
  CDC dc;
  dc.Attach(hdc);
  CBrush brush;
  brush.CreateSolidBrush(m_crBack);
  HGDIOBJ previous = dc.SelectObject(&brush);
  RECT clip;
  dc.GetClipBox(&clip);
  dc.PatBlt(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, PATCOPY);
  dc.SelectObject(previous);
  if (m_pOwner == nullptr) return TRUE;
  dc.SaveDC();
  size_t kept = m_kept.size();
  m_pEraseDC = &dc;
  bool alive = Deliver(EVT_ERASE_BACKGROUND, 0, 0, nullptr);
  dc.RestoreDC(-1);
  if (!alive) return TRUE;
  m_pEraseDC = nullptr;
  for (size_t i = kept; i < m_kept.size(); ++i) ::DeleteObject(m_kept[i]);
  m_kept.resize(kept);
  return TRUE;
}
