// The drawing state statements: modes, pen and text colours, and fonts of windows and
// controls. What they select stays selected until the drawing context is given back, which
// makes it the window's own (see ReleaseDrawDC).
#include <cstdio>

#include "controls/color_control.h"
#include "controls/control_lookup.h"
#include "gui/drawing.h"

namespace {

// A pen of the window's style and width; it becomes the window's pen.
void SelectPenColor(CVantorWnd *wnd, CDC *dc, int32_t color) {
  HPEN pen = ::CreatePen(wnd->m_nPenStyle, wnd->m_nPenWidth, static_cast<COLORREF>(color));
  dc->SelectObject(pen);
  dc->SetTextColor(static_cast<COLORREF>(color));
  wnd->KeepUntilReleased(pen);
}

struct StateSetter {
  uint16_t opcode;
  void (*apply)(CVantorWnd *wnd, CDC *dc, int32_t value);
};

constexpr StateSetter kSetters[] = {
    {OP_SET_BACK_MODE, [](CVantorWnd *, CDC *dc, int32_t v) { dc->SetBkMode(v); }},
    {OP_SET_PEN_COLOR, SelectPenColor},
    {OP_SET_TEXT_BACK_COLOR, [](CVantorWnd *, CDC *dc, int32_t v) { dc->SetBkColor(static_cast<COLORREF>(v)); }},
    {OP_SET_DRAW_MODE, [](CVantorWnd *, CDC *dc, int32_t v) { dc->SetROP2(v); }},
};

// The font of one control: the control object keeps it and deletes the one it replaces.
bool SetControlFont(CWnd *parent, int32_t id, const LOGFONTA &font) {
  HWND control = ControlById(parent->m_hWnd, id);
  CColorControl *colors = CColorControl::Of(CWnd::FromHandlePermanent(control));
  if (colors == nullptr) return false;
  ::SendMessageA(control, WM_SETFONT, 0, FALSE);
  colors->controlFont.CreateFontIndirect(&font);
  ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(colors->controlFont.GetSafeHandle()), TRUE);
  return true;
}

}  // namespace

// SET_BACK_MODE window, mode   (1 transparent, 2 opaque)
// SET_PEN_COLOR window, colour   -- lines and text
// SET_TEXT_BACK_COLOR window, colour
// SET_DRAW_MODE window, mode   -- the raster operation of lines and shapes
Statement *Vantor::SetDrawState(Statement *st) {
  const StateSetter *setter = &kSetters[0];
  for (const StateSetter &s : kSetters) {
    if (s.opcode == st->opcode) setter = &s;
  }
  Drawing d;
  if (!d.Begin(this, st, 2, 2)) return nullptr;
  setter->apply(d.wnd, d.dc, d.n[0]);
  d.End(FALSE);
  return st;
}

// SET_FONT window, face, size, weight [, flags [, control id]]
// Size in points; weight 400 normal, 700 bold; flags: 1 italic, 0x10 underline, 0x20 strike-out,
// the character set in bits 16-23.
Statement *Vantor::SetFont(Statement *st) {
  if (st->count < 4 || st->count > 6) return Error(E_ARG_COUNT);
  ArgValue a;
  CWnd *target = WindowOrDialogArgument(this, st, 0, &a);
  if (target == nullptr) return nullptr;
  LOGFONTA font = {};
  if (FetchArg(&a, st, 1, T_STRING) == nullptr) return nullptr;
  snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", a.text);
  int32_t n[4] = {};
  for (int i = 2; i < st->count; ++i) {
    if (FetchArg(&a, st, i, WANT_NUMBER) == nullptr) return nullptr;
    n[i - 2] = a.int32;
  }
  HDC screen = ::GetDC(target->m_hWnd);
  font.lfHeight = -::MulDiv(n[0], ::GetDeviceCaps(screen, LOGPIXELSY), 72);
  ::ReleaseDC(target->m_hWnd, screen);
  font.lfWeight = n[1] & 0xFFFF;
  font.lfQuality = DRAFT_QUALITY;
  if (st->count >= 5) {
    font.lfCharSet = static_cast<BYTE>(n[2] >> 16);
    font.lfItalic = (n[2] & 1) != 0;
    font.lfUnderline = (n[2] & 0x10) != 0;
    font.lfStrikeOut = (n[2] & 0x20) != 0;
  }
  CVantorWnd *wnd = CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(target));
  if (st->count == 6) return SetControlFont(target, n[3], font) ? st : Error(E_CONTROL_NOT_FOUND);
  if (wnd == nullptr) return st;  // a dialog's own text has no font to set
  CDC *dc = wnd->AcquireDrawDC();
  HFONT made = ::CreateFontIndirectA(&font);
  dc->SelectObject(made);
  wnd->KeepUntilReleased(made);
  wnd->ReleaseDrawDC(dc, TRUE);
  return st;
}
