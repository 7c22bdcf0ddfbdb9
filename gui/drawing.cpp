// Drawing statements: lines, pixels, rectangles, circles and ellipses, the current position,
// and the colour of a pixel. All draw through the window's drawing context, so the picture
// goes to the back buffer and the state persists between statements.
#include "gui/drawing.h"

bool Drawing::Begin(Vantor *vm, Statement *st, int least, int most) {
  if (st->count < least || st->count > most) return vm->Error(E_ARG_COUNT), false;
  ArgValue a;
  wnd = WindowArgument(vm, st, 0, &a);
  if (wnd == nullptr) return false;
  for (int i = 1; i < st->count; ++i) {
    if (vm->FetchArg(&a, st, i, WANT_NUMBER) == nullptr) return false;
    n[i - 1] = a.int32;
  }
  count = st->count - 1;
  dc = wnd->AcquireDrawDC();
  return true;
}

CTempPen::CTempPen(const Drawing &d, COLORREF color) : m_pDC(d.dc) {
  m_previous = m_pDC->SelectObject(d.wnd->LinePen(color));
}

CTempPen::~CTempPen() { m_pDC->SelectObject(m_previous); }

namespace {

// Lines, pixels and outlines without a colour of their own take the text colour, which is
// the colour of the window's pen.
COLORREF ColorOr(const Drawing &d, int index) {
  return index < d.count ? static_cast<COLORREF>(d.n[index]) : d.dc->GetTextColor();
}

struct Shape {
  uint16_t opcode;
  int least, most;  // argument counts; beyond most the statement fails
  int boxNumbers;   // numbers that give the box
  bool ellipse;
  int syntaxFrom;   // from this many arguments on: E_SYNTAX (0: never)
};

constexpr Shape kShapes[] = {
    {OP_DRAW_RECT, 5, kMaxArgs, 4, false, 0},
    {OP_DRAW_CIRCLE, 3, 6, 3, true, 0},
    {OP_DRAW_ELLIPSE, 5, kMaxArgs, 4, true, 8},
};

RECT BoxOf(const Shape &shape, const int32_t *n) {
  if (shape.boxNumbers == 3) return {n[0] - n[2], n[1] - n[2], n[0] + n[2], n[1] + n[2]};
  return {n[0], n[1], n[0] + n[2], n[1] + n[3]};
}

void Outline(CDC *dc, const Shape &shape, const RECT &r) {
  if (shape.ellipse) dc->Ellipse(r.left, r.top, r.right, r.bottom);
  else dc->Rectangle(r.left, r.top, r.right, r.bottom);
}

}  // namespace

// DRAW_MOVE_TO window, x, y
Statement *Vantor::DrawMoveTo(Statement *st) {
  Drawing d;
  if (!d.Begin(this, st, 3, 3)) return nullptr;
  d.dc->MoveTo(d.n[0], d.n[1]);
  d.End(FALSE);
  return st;
}

// DRAW_LINE window, x, y [, colour]   -- from the current position
// DRAW_LINE window, x1, y1, x2, y2 [, colour]   -- the position ends at (x2, y2)
Statement *Vantor::DrawLine(Statement *st) {
  Drawing d;
  if (!d.Begin(this, st, 3, 6)) return nullptr;
  bool twoPoints = d.count >= 4;
  {
    CTempPen pen(d, ColorOr(d, twoPoints ? 4 : 2));
    if (twoPoints) d.dc->MoveTo(d.n[0], d.n[1]);
    d.dc->LineTo(d.n[twoPoints ? 2 : 0], d.n[twoPoints ? 3 : 1]);
  }
  d.End(TRUE);
  return st;
}

// DRAW_PIXEL window, x, y [, colour]
Statement *Vantor::DrawPixel(Statement *st) {
  Drawing d;
  if (!d.Begin(this, st, 3, 4)) return nullptr;
  d.dc->SetPixel(d.n[0], d.n[1], ColorOr(d, 2));
  d.End(TRUE);
  return st;
}

// GET_PIXEL(window, x, y) -> INT   -- from the back buffer, not the screen
Statement *Vantor::GetPixel(Statement *st) {
  Drawing d;
  if (!d.Begin(this, st, 3, 3)) return nullptr;
  COLORREF color = d.dc->GetPixel(d.n[0], d.n[1]);
  d.End(TRUE);
  return IntResult(st, static_cast<int32_t>(color));
}

// DRAW_RECT window, x, y, width, height [, colour [, fill colour]]
// DRAW_CIRCLE window, x, y, radius [, colour [, fill colour]]
// DRAW_ELLIPSE window, x, y, width, height [, colour [, fill colour]]
// The fill is drawn with the window's pen as its border, the outline over it. A rectangle with
// more arguments, and a circle without its radius, draw nothing.
Statement *Vantor::DrawShape(Statement *st) {
  const Shape *shape = &kShapes[0];
  for (const Shape &s : kShapes) {
    if (s.opcode == st->opcode) shape = &s;
  }
  if (shape->syntaxFrom != 0 && st->count >= shape->syntaxFrom) return Error(E_SYNTAX);
  Drawing d;
  if (!d.Begin(this, st, shape->least, shape->most)) return nullptr;
  int extra = d.count - shape->boxNumbers;  // colours after the box
  if (extra >= 0 && extra <= 2) {
    RECT box = BoxOf(*shape, d.n);
    const int32_t *colors = d.n + shape->boxNumbers;
    if (extra == 2) {
      CBrush fill;
      fill.CreateSolidBrush(static_cast<COLORREF>(colors[1]));
      HGDIOBJ previous = d.dc->SelectObject(&fill);
      Outline(d.dc, *shape, box);
      d.dc->SelectObject(previous);
    }
    CTempPen pen(d, ColorOr(d, shape->boxNumbers));
    HGDIOBJ previous = d.dc->SelectStockObject(NULL_BRUSH);
    Outline(d.dc, *shape, box);
    d.dc->SelectObject(previous);
  }
  d.End(TRUE);
  return st;
}
