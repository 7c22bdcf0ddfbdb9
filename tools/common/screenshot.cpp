// Screen pictures and the one PNG form we write: RGB rows in stored deflate blocks.
#include "tools/common/screenshot.h"

namespace process_windows {

// 0xFFFFFFFF can never match a real pixel, because every pixel is held as 0x00RRGGBB. A rectangle
// that reaches past the picture therefore counts nothing outside it.
unsigned Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
  return pixels[static_cast<size_t>(y) * width + x];
}

int Screenshot::Count(unsigned rgb) const {
  return CountIn(rgb, 0, 0, width, height);
}

// The rectangle is half-open: CountIn(c, 0, 0, 2, 1) checks only (0,0) and (1,0). An empty or
// reversed rectangle gives 0.
int Screenshot::CountIn(unsigned rgb, int left, int top, int right, int bottom) const {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += At(x, y) == rgb;
  }
  return n;
}

namespace {

// Copied from the screen, so the picture is what a person would see.
bool CopyScreen(const RECT &area, Screenshot *shot) {
  int width = area.right - area.left, height = area.bottom - area.top;
  // An empty or inverted area fails here, before any GDI object is made.
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height asks for a top-down DIB, so row 0 of the bits is the top row, as Screenshot
  // stores it.
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void *bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(memory, dib);
  bool ok = dib != nullptr &&
            BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != 0;
  // This makes sure the copy has reached the DIB's bits before they are read.
  GdiFlush();
  if (ok) {
    const unsigned *p = static_cast<const unsigned *>(bits);
    shot->width = width;
    shot->height = height;
    shot->pixels.assign(p, p + static_cast<size_t>(width) * height);
    // Clears the unused top byte, so pixels compare equal to RGB values without it.
    for (unsigned &px : shot->pixels) px &= 0xFFFFFF;
  }
  // The old bitmap is selected back before the DC and the DIB are deleted, because GDI does not
  // delete a bitmap that is still selected into a DC.
  SelectObject(memory, previous);
  DeleteDC(memory);
  if (dib != nullptr) DeleteObject(dib);
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace

bool TakeScreenshot(HWND hwnd, Screenshot *shot) {
  RECT r;
  if (!GetClientRect(hwnd, &r)) return false;
  POINT origin = {0, 0};
  // Client coordinates start at (0,0). Converting that origin to screen coordinates moves the
  // rectangle: a 300x200 client area at screen (108,131) becomes (108,131)-(408,331).
  ClientToScreen(hwnd, &origin);
  OffsetRect(&r, origin.x, origin.y);
  return CopyScreen(r, shot);
}

bool TakeScreenshot(const std::vector<HWND> &windows, Screenshot *shot) {
  // `all` starts empty, and UnionRect with an empty rectangle yields the other one. Windows whose
  // rectangle cannot be read are skipped.
  RECT all = {}, screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  for (HWND hwnd : windows) {
    RECT r;
    if (GetWindowRect(hwnd, &r)) UnionRect(&all, &all, &r);
  }
  // The area is clipped to the primary screen. An empty list, or windows entirely off screen, give
  // false.
  return IntersectRect(&all, &all, &screen) && CopyScreen(all, shot);
}

namespace {

unsigned Crc(const std::string &data) {
  unsigned crc = 0xFFFFFFFF;
  for (unsigned char c : data) {
    crc ^= c;
    // `0u - (crc & 1)` is all ones only when the low bit is set, so the polynomial is XORed in
    // without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void Put32(std::string *out, unsigned v) {
  // Writes big-endian, the byte order PNG uses for all its numbers.
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(v >> shift));
}

unsigned Get32(const std::string &in, size_t at) {
  unsigned v = 0;
  for (size_t i = at; i < at + 4; ++i) v = (v << 8) | static_cast<unsigned char>(in[i]);
  return v;
}

void Chunk(std::string *png, const char *type, const std::string &data) {
  // The length counts only the data, while the CRC covers the four type bytes and the data.
  Put32(png, static_cast<unsigned>(data.size()));
  std::string body = std::string(type, 4) + data;
  png->append(body);
  Put32(png, Crc(body));
}

const char kSignature[] = "\x89PNG\r\n\x1a\n";
const char kRgb8[] = "\x08\x02\x00\x00\x00";  // 8 bits, RGB, deflate, no filters, no interlace
constexpr size_t kStoredMax = 65535;          // bytes in one stored deflate block

// The zlib stream of raw bytes in stored blocks.
std::string Store(const std::string &raw) {
  // Two-byte zlib header: deflate method, and a check value that makes 0x7801 a multiple of 31.
  std::string z = "\x78\x01";
  size_t at = 0;
  // do-while, so empty input still yields the one final block a stream needs. 200000 bytes become
  // blocks of 65535, 65535, 65535 and 3395, with only the fourth marked last.
  do {
    size_t n = raw.size() - at < kStoredMax ? raw.size() - at : kStoredMax;
    // Bit 0 marks the last block; bits 1-2 left at zero mean a stored block. The length follows in
    // little-endian order, then its one's complement.
    z.push_back(at + n >= raw.size() ? 1 : 0);  // the last block says so
    z.push_back(static_cast<char>(n));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n));
    z.push_back(static_cast<char>(~n >> 8));
    z.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, appended big-endian as zlib requires.
  unsigned a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(&z, (b << 16) | a);
  return z;
}

// The bytes of a stored-blocks zlib stream; false for compressed blocks or a cut stream.
bool Unstore(const std::string &z, std::string *raw) {
  // Skips the zlib header unchecked; the Adler-32 trailer is not read.
  size_t at = 2;
  for (bool last = false; !last;) {
    if (z.size() < at + 5 || (z[at] & 6) != 0) return false;
    last = (z[at] & 1) != 0;
    unsigned n = static_cast<unsigned char>(z[at + 1]) | static_cast<unsigned char>(z[at + 2]) << 8;
    unsigned check = static_cast<unsigned char>(z[at + 3]) | static_cast<unsigned char>(z[at + 4])
                                                                 << 8;
    // Checks that the stored length matches its complement and that the block fits in what remains
    // of the stream.
    if ((n ^ check) != 0xFFFF || z.size() - at - 5 < n) return false;
    raw->append(z, at + 5, n);
    at += 5 + n;
  }
  return true;
}

bool ReadWholeFile(const std::string &path, std::string *data) {
  HANDLE f =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  char chunk[65536];
  DWORD n = 0;
  while (ReadFile(f, chunk, sizeof chunk, &n, nullptr) && n > 0) data->append(chunk, n);
  CloseHandle(f);
  return true;
}

}  // namespace

bool SavePng(const Screenshot &shot, const std::string &path) {
  std::string raw;
  for (int y = 0; y < shot.height; ++y) {
    // Each row is a filter byte followed by R, G and B per pixel: 1 + 3 × width bytes.
    raw.push_back('\0');  // filter: none
    for (int x = 0; x < shot.width; ++x) {
      unsigned p = shot.At(x, y);
      raw.push_back(static_cast<char>(p >> 16));
      raw.push_back(static_cast<char>(p >> 8));
      raw.push_back(static_cast<char>(p));
    }
  }
  std::string header;
  Put32(&header, static_cast<unsigned>(shot.width));
  Put32(&header, static_cast<unsigned>(shot.height));
  header.append(kRgb8, 5);
  std::string png(kSignature, 8);
  Chunk(&png, "IHDR", header);
  Chunk(&png, "IDAT", Store(raw));
  Chunk(&png, "IEND", "");
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(f, png.data(), static_cast<DWORD>(png.size()), &written, nullptr) &&
            written == png.size();
  CloseHandle(f);
  return ok;
}

bool LoadPng(const std::string &path, Screenshot *shot) {
  std::string png, header, z;
  if (!ReadWholeFile(path, &png) || png.compare(0, 8, kSignature, 8) != 0) return false;
  // chunks: length, type, data, CRC of type and data
  for (size_t at = 8; png.size() - at >= 12;) {
    size_t n = Get32(png, at);
    // Subtracting instead of adding keeps a huge length from wrapping the comparison.
    if (png.size() - at - 12 < n) return false;
    std::string body = png.substr(at + 4, 4 + n), type = body.substr(0, 4);
    if (Crc(body) != Get32(png, at + 8 + n)) return false;
    if (type == "IHDR") header = body.substr(4);
    // IDAT chunks join into one zlib stream.
    if (type == "IDAT") z += body.substr(4);
    if (type == "IEND") break;
    at += 12 + n;
  }
  // IHDR must be 13 bytes, and its last five must equal what SavePng writes.
  if (header.size() != 13 || header.compare(8, 5, kRgb8, 5) != 0) return false;
  unsigned width = Get32(header, 0), height = Get32(header, 4);
  std::string raw;
  // The 65536 cap keeps row × height and the int casts from overflowing.
  if (width > 65536 || height > 65536 || !Unstore(z, &raw)) return false;
  size_t row = 1 + 3 * static_cast<size_t>(width);
  // For a width of 2 and a height of 3, each row is 7 bytes, so the data must be exactly 21 bytes.
  if (raw.size() != row * height) return false;
  shot->width = static_cast<int>(width);
  shot->height = static_cast<int>(height);
  shot->pixels.clear();
  for (size_t at = 0; at < raw.size(); at += row) {
    if (raw[at] != '\0') return false;  // SavePng filters no row
    for (size_t x = at + 1; x < at + row; x += 3) {
      auto byte = [&](size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(raw[i]));
      };
      shot->pixels.push_back(byte(x) << 16 | byte(x + 1) << 8 | byte(x + 2));
    }
  }
  return true;
}

}  // namespace process_windows
