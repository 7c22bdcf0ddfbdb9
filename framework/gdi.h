// GDI object classes: each owns one GDI handle and deletes it when it goes or is replaced.
#pragma once
#include <windows.h>

#include "framework/object.h"

class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)
 public:
  CGdiObject() = default;
  ~CGdiObject() override { DeleteObject(); }
  CGdiObject(const CGdiObject &) = delete;
  CGdiObject &operator=(const CGdiObject &) = delete;

  BOOL Attach(HGDIOBJ handle);  // the previous handle is deleted first
  HGDIOBJ Detach();
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  int GetObject(int size, void *buffer) const { return ::GetObjectA(m_hObject, size, buffer); }

  HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  BOOL CreatePenIndirect(const LOGPEN *pen) { return Attach(::CreatePenIndirect(pen)); }
  BOOL GetLogPen(LOGPEN *pen) const { return GetObject(sizeof *pen, pen) == sizeof *pen; }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  BOOL CreateFontIndirect(const LOGFONTA *font) { return Attach(::CreateFontIndirectA(font)); }
  BOOL GetLogFont(LOGFONTA *font) const { return GetObject(sizeof *font, font) != 0; }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  BOOL CreateCompatibleBitmap(HDC dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc, width, height));
  }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
