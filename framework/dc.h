// Device contexts: CDC wraps an HDC it may or may not own; CPaintDC brackets WM_PAINT.
#pragma once
#include <windows.h>

#include "framework/gdi.h"

class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
 public:
  CDC() = default;
  ~CDC() override;  // an owned memory context is deleted
  CDC(const CDC &) = delete;
  CDC &operator=(const CDC &) = delete;

  BOOL Attach(HDC dc) { m_hDC = dc; return dc != nullptr; }
  HDC Detach();
  BOOL CreateCompatibleDC(HDC dc);  // owned: deleted with the object
  BOOL DeleteDC();
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }

  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  HGDIOBJ SelectObject(const CGdiObject *object) { return ::SelectObject(m_hDC, object->m_hObject); }
  HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, ::GetStockObject(index)); }
  HGDIOBJ GetCurrentObject(UINT type) const { return ::GetCurrentObject(m_hDC, type); }

  POINT MoveTo(int x, int y);
  POINT GetCurrentPosition() const;
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL TextOut(int x, int y, const char *text, int length) { return ::TextOutA(m_hDC, x, y, text, length); }
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  BOOL BitBlt(int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, cx, cy, source, sx, sy, rop);
  }
  BOOL PatBlt(int x, int y, int cx, int cy, DWORD rop) { return ::PatBlt(m_hDC, x, y, cx, cy, rop); }
  int GetClipBox(RECT *rect) const { return ::GetClipBox(m_hDC, rect); }
  int ExcludeClipRect(const RECT &r) { return ::ExcludeClipRect(m_hDC, r.left, r.top, r.right, r.bottom); }
  UINT SetBoundsRect(const RECT *rect, UINT flags) { return ::SetBoundsRect(m_hDC, rect, flags); }
  UINT GetBoundsRect(RECT *rect, UINT flags) { return ::GetBoundsRect(m_hDC, rect, flags); }

  COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

  HDC m_hDC = nullptr;

 private:
  bool m_bOwned = false;
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(HWND window) : m_hWnd(window) { Attach(::BeginPaint(window, &m_ps)); }
  ~CPaintDC() override { ::EndPaint(m_hWnd, &m_ps); Detach(); }

  PAINTSTRUCT m_ps;

 private:
  HWND m_hWnd;
};
