// GBitmapPrinter: bitmaps copied into one DIB block and stretched onto printer pages.
#include "gui/bitmap_printer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Each band is cut into strips of this many device rows, and each strip is drawn with its own
// StretchDIBits call.
constexpr int kStripRows = 75;  // device rows per stretch inside a band

// Bytes of one row of pixels, padded to a multiple of 4.
size_t RowBytes(int width, int bitsPerPixel) {
  // Bits are rounded up to whole 32-bit words. For example, 10 pixels at 24 bits: (240 + 31) / 8 =
  // 33, masked down to 32 bytes.
  return ((static_cast<size_t>(width) * bitsPerPixel + 31) / 8) & ~static_cast<size_t>(3);
}

}  // namespace

GBitmapPrinter::GBitmapPrinter() = default;

GBitmapPrinter::~GBitmapPrinter() {
  Free();
}

// Header, colour table and pixel rows share one block, so freeing m_pInfo also releases m_pBits.
// Both are nulled so that Print and Draw see an empty object.
void GBitmapPrinter::Free() {
  free(m_pInfo);
  m_pInfo = nullptr;
  m_pBits = nullptr;
}

// The block holds the header, then colours × 4 bytes of table (1024 for 256 colours), then the
// pixels. calloc zeroes the table and rows. When allocation fails, the previous bitmap is already
// gone and the object stays empty.
bool GBitmapPrinter::Allocate(const BITMAPINFOHEADER &header, int colors, size_t imageSize) {
  Free();
  size_t tableBytes = sizeof(RGBQUAD) * static_cast<size_t>(colors);
  BYTE *block = static_cast<BYTE *>(calloc(1, sizeof header + tableBytes + imageSize));
  if (block == nullptr) return false;
  memcpy(block, &header, sizeof header);
  m_pInfo = reinterpret_cast<BITMAPINFO *>(block);
  m_pBits = block + sizeof header + tableBytes;
  return true;
}

void GBitmapPrinter::Print(HDC dc) {
  // Without a loaded bitmap or a device context, nothing is placed or drawn.
  if (m_pInfo == nullptr || dc == nullptr) return;
  PlaceOnPage(dc);
  Draw(dc);
}

void GBitmapPrinter::PrintDocument(HDC dc) {
  DOCINFOA doc = {sizeof doc, m_szDocName, nullptr, nullptr, 0};
  // If StartDoc fails, no page or document is started or ended.
  if (::StartDocA(dc, &doc) <= 0) return;
  ::StartPage(dc);
  Print(dc);
  ::EndPage(dc);
  ::EndDoc(dc);
}

void GBitmapPrinter::SetDocName(const char *name) {
  // A null name becomes the empty document name.
  snprintf(m_szDocName, sizeof m_szDocName, "%s", name != nullptr ? name : "");
}

void GBitmapPrinter::SetDestRect(const RECT &rect) {
  m_rcDest = rect;
  m_nFitMode = kFitExplicit;
}

// The only placement in use is the explicit rectangle, which stays as it was given.
void GBitmapPrinter::PlaceOnPage(HDC) {}

void GBitmapPrinter::SetBitmap(HBITMAP bitmap, HPALETTE palette) {
  BITMAP description;
  // The BITMAP header alone is fetched here. Its bmBits pointer is non-null for a DIB section,
  // whose pixels can be copied directly. Any other bitmap is converted through GetDIBits.
  if (::GetObjectA(bitmap, sizeof description, &description) != sizeof description) return;
  if (description.bmBits != nullptr) {
    LoadFromDIBSection(bitmap);
  } else {
    LoadFromDDB(bitmap, palette);
  }
}

bool GBitmapPrinter::LoadFromDIBSection(HBITMAP bitmap) {
  DIBSECTION dib;
  if (::GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib) return false;
  const BITMAPINFOHEADER &header = dib.dsBmih;
  int bits = header.biBitCount;
  int colors = static_cast<int>(header.biClrUsed);
  // With no colour count, an 8-bit or smaller bitmap gets its full table (4 bits gives 16
  // entries), and its compression check is skipped. Any other compression than BI_RGB or
  // BI_BITFIELDS falls back to the DDB path.
  if (colors == 0 && bits <= 8) {
    colors = 1 << bits;
  } else if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) {
    return LoadFromDDB(bitmap, nullptr);
  }
  // The three DWORD masks take exactly the 12 bytes of three RGBQUAD entries.
  if (header.biCompression == BI_BITFIELDS) colors = 3;  // the three masks follow the header
  // biHeight is negative for top-down rows, so only its magnitude sizes the copy. The copied
  // header keeps the sign.
  int width = header.biWidth, height = abs(header.biHeight);
  size_t image = RowBytes(width, bits) * static_cast<size_t>(height);
  BITMAPINFOHEADER copy = header;
  copy.biSize = sizeof copy;
  if (!Allocate(copy, colors, image)) return false;
  if (header.biCompression == BI_BITFIELDS) {
    memcpy(m_pInfo->bmiColors, dib.dsBitfields, sizeof dib.dsBitfields);
  } else if (colors > 0) {
    HDC memory = ::CreateCompatibleDC(nullptr);
    // GetDIBColorTable reads the table of the bitmap selected into the memory DC, so the bitmap is
    // selected first and the previous object restored afterwards.
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::GetDIBColorTable(memory, 0, static_cast<UINT>(colors), m_pInfo->bmiColors);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
  }
  if (dib.dsBm.bmBits != nullptr) memcpy(m_pBits, dib.dsBm.bmBits, image);
  return true;
}

bool GBitmapPrinter::LoadFromDDB(HBITMAP bitmap, HPALETTE palette) {
  BITMAP description;
  if (::GetObjectA(bitmap, sizeof description, &description) != sizeof description) return false;
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = description.bmWidth;
  header.biHeight = description.bmHeight;
  header.biPlanes = 1;
  // The copy is always 24-bit BI_RGB, so no colour table is reserved. A positive height makes the
  // rows bottom-up.
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  if (!Allocate(header, 0, RowBytes(header.biWidth, 24) * static_cast<size_t>(header.biHeight))) {
    return false;
  }
  HDC screen = ::GetDC(nullptr);
  HPALETTE previous = nullptr;
  if (palette != nullptr) {
    // With a palette selected and realized in the screen DC, GetDIBits maps the bitmap's indices
    // through that palette. The old palette is put back afterwards.
    previous = ::SelectPalette(screen, palette, TRUE);
    ::RealizePalette(screen);
  }
  ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight), m_pBits, m_pInfo,
              DIB_RGB_COLORS);
  if (palette != nullptr) ::SelectPalette(screen, previous, TRUE);
  ::ReleaseDC(nullptr, screen);
  return true;
}

void GBitmapPrinter::StretchPart(HDC dc, const RECT &to, const RECT &from) {
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchDIBits(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, from.left, from.top,
                  from.right - from.left, from.bottom - from.top, m_pBits, m_pInfo, DIB_RGB_COLORS,
                  SRCCOPY);
}

// Only printers of the Windows 9x family that ask for bands are driven band by band.
bool GBitmapPrinter::UseBanding(HDC dc) const {
  int escape = NEXTBAND;
  if (::Escape(dc, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<LPCSTR>(&escape), nullptr) <= 0)
    return false;
  OSVERSIONINFOA version = {sizeof version, 0, 0, 0, 0, {}};
  return ::GetVersionExA(&version) && version.dwPlatformId != VER_PLATFORM_WIN32_NT;
}

void GBitmapPrinter::Draw(HDC dc) {
  // An empty destination rectangle prints nothing.
  if (::IsRectEmpty(&m_rcDest) || m_pInfo == nullptr) return;
  const BITMAPINFOHEADER &header = m_pInfo->bmiHeader;
  if (!UseBanding(dc)) {
    RECT whole = {0, 0, header.biWidth, abs(header.biHeight)};
    StretchPart(dc, m_rcDest, whole);
    return;
  }
  RECT band;
  // The driver hands out bands until it returns an empty one.
  while (::Escape(dc, NEXTBAND, 0, nullptr, &band) > 0 && !::IsRectEmpty(&band)) {
    // A band from 0 to 200 is drawn as strips 0–75, 75–150 and 150–200.
    for (int top = band.top; top < band.bottom; top += kStripRows) {
      RECT strip = {band.left, top, band.right,
                    top + kStripRows < band.bottom ? top + kStripRows : band.bottom};
      RECT on, from;
      // Strips outside the destination, or ones that map to no whole bitmap pixel, are skipped.
      if (!::IntersectRect(&on, &strip, &m_rcDest) || !MapBand(on, &from)) continue;
      StretchPart(dc, on, from);
    }
  }
}

// Device rectangle to bitmap rectangle: each edge scaled by bitmap size over destination size,
// rounded to the nearest pixel. The DIB's rows run from the bottom, so the source rectangle of
// StretchDIBits is measured from the bottom too.
bool GBitmapPrinter::MapBand(const RECT &band, RECT *source) const {
  if (m_pInfo == nullptr) return false;
  RECT on;
  if (!::IntersectRect(&on, &band, &m_rcDest)) return false;
  int dw = m_rcDest.right - m_rcDest.left, dh = m_rcDest.bottom - m_rcDest.top;
  int bw = m_pInfo->bmiHeader.biWidth, bh = abs(m_pInfo->bmiHeader.biHeight);
  if (dw <= 0 || dh <= 0) return false;
  // Example: destination 1000 wide and bitmap 200 wide. A strip edge 300 device units in maps to
  // MulDiv(300, 200, 1000) = 60.
  int left = ::MulDiv(on.left - m_rcDest.left, bw, dw);
  int right = ::MulDiv(on.right - m_rcDest.left, bw, dw);
  int top = ::MulDiv(on.top - m_rcDest.top, bh, dh);
  int bottom = ::MulDiv(on.bottom - m_rcDest.top, bh, dh);
  *source = RECT{left, bh - bottom, right, bh - top};
  // False when rounding collapses the strip to zero columns or rows.
  return right > left && bottom > top;
}
