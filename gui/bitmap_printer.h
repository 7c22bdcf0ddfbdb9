// GBitmapPrinter: a bitmap turned into a device-independent bitmap and stretched onto a
// printer page, so that a picture that lives in a screen-compatible bitmap prints on any
// printer.
#pragma once
#include <windows.h>

class GBitmapPrinter {
 public:
  GBitmapPrinter();
  ~GBitmapPrinter();
  GBitmapPrinter(const GBitmapPrinter &) = delete;
  GBitmapPrinter &operator=(const GBitmapPrinter &) = delete;

  // After PlaceOnPage, Draw, when a bitmap is set and there is a device context.
  virtual void Print(HDC dc);
  // One document of one page, named by the document name.
  virtual void PrintDocument(HDC dc);
  virtual void Draw(HDC dc);
  virtual void SetBitmap(HBITMAP bitmap, HPALETTE palette);
  virtual const char *GetDocName() const { return m_szDocName; }
  virtual void SetDocName(const char *name);
  virtual RECT GetDestRect() const { return m_rcDest; }
  virtual void SetDestRect(const RECT &rect);
  virtual int GetFitMode() const { return m_nFitMode; }
  virtual void PlaceOnPage(HDC dc);
  // The part of the destination inside a band, in bitmap coordinates; false when none.
  virtual bool MapBand(const RECT &band, RECT *source) const;
  virtual bool LoadFromDDB(HBITMAP bitmap, HPALETTE palette);
  virtual bool LoadFromDIBSection(HBITMAP bitmap);

  static constexpr int kFitExplicit = 3;  // the destination rectangle is used as given

  BITMAPINFO *m_pInfo = nullptr;  // header, colour table and pixel rows in one block
  BYTE *m_pBits = nullptr;        // the pixel rows inside that block
  char m_szDocName[MAX_PATH] = {};
  RECT m_rcDest = {0, 0, 0, 0};
  int m_nFitMode = kFitExplicit;

 private:
  void Free();
  bool Allocate(const BITMAPINFOHEADER &header, int colors, size_t imageSize);
  void StretchPart(HDC dc, const RECT &to, const RECT &from);
  bool UseBanding(HDC dc) const;
};
