// Device contexts.
#include "framework/dc.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC() { DeleteDC(); }

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  m_bOwned = false;
  return dc;
}

BOOL CDC::CreateCompatibleDC(HDC dc) {
  DeleteDC();
  m_hDC = ::CreateCompatibleDC(dc);
  m_bOwned = m_hDC != nullptr;
  return m_bOwned;
}

BOOL CDC::DeleteDC() {
  if (!m_bOwned) return FALSE;
  return ::DeleteDC(Detach());
}

POINT CDC::MoveTo(int x, int y) {
  POINT previous = {0, 0};
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}

POINT CDC::GetCurrentPosition() const {
  POINT p = {0, 0};
  ::GetCurrentPositionEx(m_hDC, &p);
  return p;
}

// The background colour is the brush-free way to fill: ExtTextOut with an opaque rectangle.
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  COLORREF previous = ::SetBkColor(m_hDC, color);
  RECT r = {x, y, x + cx, y + cy};
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, previous);
}
