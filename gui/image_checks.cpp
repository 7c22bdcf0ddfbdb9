// Image data measured against its headers, so that the system's loaders stay inside it.
#include "gui/image_checks.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace image_checks {

namespace {

// Fixed sizes in bytes: the DIB core and info headers, the six-byte directory of an icon file or
// group, and one directory entry, which is 16 bytes in a file and 14 in a group.
constexpr size_t kFileHeaderSize = 14;  // "BM", file size, two reserved words, pixel offset
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kDirectoryHeaderSize = 6;  // of an icon or cursor file or group
constexpr size_t kFileEntrySize = 16;
constexpr size_t kGroupEntrySize = 14;
// This is the largest width accepted. The height may be twice this, because an icon image's height
// counts both its colour rows and its mask rows.
constexpr uint64_t kMaxDimension = 0x10000;

uint16_t Word(const BYTE *p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Dword(const BYTE *p) {
  return Word(p) | static_cast<uint32_t>(Word(p + 2)) << 16;
}

bool IsPng(const BYTE *data, size_t size) {
  return size >= 8 && memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
}

// Each row is padded to a multiple of four bytes. For example, a width of 3 at 24 bits gives (72 +
// 31) / 32 = 3 dwords, which is 12 bytes.
uint64_t RowBytes(uint64_t width, uint64_t bits) {
  return ((width * bits + 31) / 32) * 4;
}

// What a DIB header promises: bytes of header and colour table, and bytes of pixels (with the
// mask of an icon image).
struct DibNeeds {
  uint64_t table = 0;
  uint64_t pixels = 0;
};

// Returns false for an unknown or cut-short header, a zero or oversized dimension, an unusual
// depth, or a compression whose size cannot be computed. For example, a 16 x 32 four-bit icon
// image with a 40-byte header needs a table of 40 + 16 * 4 = 104 bytes, and pixels of 8 * 16 = 128
// bytes plus a mask of 4 * 16 = 64 bytes.
bool Measure(const BYTE *dib, size_t size, bool mask, DibNeeds *needs) {
  if (size < 4) return false;
  uint32_t headerSize = Dword(dib);
  uint64_t width, height, bits, compression = BI_RGB, imageSize = 0, used = 0, entry = 4;
  if (headerSize == kCoreHeaderSize && size >= kCoreHeaderSize) {
    width = Word(dib + 4);
    height = Word(dib + 6);
    bits = Word(dib + 10);
    entry = 3;
  } else if (headerSize >= kInfoHeaderSize && headerSize <= size) {
    int32_t w = static_cast<int32_t>(Dword(dib + 4)), h = static_cast<int32_t>(Dword(dib + 8));
    width = w < 0 ? 0 : static_cast<uint64_t>(w);
    // A negative height marks rows stored top down, so only its magnitude counts. A negative width
    // becomes 0 and is refused by the test below.
    height = h < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(h)) : static_cast<uint64_t>(h);
    bits = Word(dib + 14);
    compression = Dword(dib + 16);
    imageSize = Dword(dib + 20);
    used = Dword(dib + 32);
  } else {
    return false;
  }
  if (width == 0 || height == 0 || width > kMaxDimension || height > 2 * kMaxDimension)
    return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  // With no used count, depths up to 8 get a full table and deeper images get none. A table larger
  // than the depth can index is refused.
  uint64_t colors = used != 0 ? used : bits <= 8 ? uint64_t{1} << bits : 0;
  if (colors > 256 && bits <= 8) return false;
  needs->table = headerSize + colors * entry;
  // Bit fields after a bare 40-byte header add three four-byte masks. Larger headers hold the
  // masks inside themselves.
  if (compression == BI_BITFIELDS && headerSize == kInfoHeaderSize) needs->table += 12;
  uint64_t rows = mask ? height / 2 : height;
  if (compression == BI_RGB || compression == BI_BITFIELDS) {
    needs->pixels = RowBytes(width, bits) * rows;
  } else if (compression == BI_RLE8 || compression == BI_RLE4) {
    // Run-length data has no fixed row size, so the stated image size is the only measure, and it
    // must be given.
    if (imageSize == 0) return false;
    needs->pixels = imageSize;
  } else {
    return false;  // JPEG or PNG inside a bitmap: not for these loaders
  }
  if (mask) needs->pixels += RowBytes(width, 1) * rows;
  return true;
}

// Reads the whole file. Fails for a missing or empty file, a short read, or a file of 0x7FFFFFFF
// bytes or more, which keeps the size within the DWORD that ReadFile takes.
bool ReadFileBytes(const char *path, std::vector<BYTE> *bytes) {
  HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  bool ok = ::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < 0x7FFFFFFF;
  DWORD read = 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(size.QuadPart));
    ok = ::ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) &&
         read == bytes->size();
  }
  ::CloseHandle(file);
  return ok;
}

// Points data at the resource's bytes. The size is 0 when the resource is not found, and the
// result is true only when the bytes could be locked.
bool ResourceBytes(HMODULE module, const char *name, const char *type, const BYTE **data,
                   size_t *size) {
  HRSRC found = ::FindResourceA(module, name, type);
  HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
  *data = loaded != nullptr ? static_cast<const BYTE *>(::LockResource(loaded)) : nullptr;
  *size = found != nullptr ? ::SizeofResource(module, found) : 0;
  return *data != nullptr;
}

// An icon or cursor image: a PNG, or a DIB with its mask; a cursor's starts with its hot spot.
bool IconImageFits(const BYTE *data, size_t size) {
  return IsPng(data, size) || PackedDibFits(data, size, true);
}

}  // namespace

bool PackedDibFits(const BYTE *dib, size_t size, bool mask) {
  DibNeeds needs;
  return Measure(dib, size, mask, &needs) && needs.table + needs.pixels <= size;
}

bool BitmapFileIsWhole(const char *path) {
  std::vector<BYTE> bytes;
  if (!ReadFileBytes(path, &bytes) || bytes.size() < kFileHeaderSize + 4) return false;
  if (bytes[0] != 'B' || bytes[1] != 'M') return false;
  const BYTE *dib = bytes.data() + kFileHeaderSize;
  size_t dibSize = bytes.size() - kFileHeaderSize;
  DibNeeds needs;
  // The header and colour table must lie inside the file before the pixel offset is used.
  if (!Measure(dib, dibSize, false, &needs) || needs.table > dibSize) return false;
  uint64_t offset = Dword(bytes.data() + 10);
  if (offset == 0) offset = kFileHeaderSize + needs.table;  // the pixels follow the table
  // An offset inside the file header is refused. With a 40-byte header and no table, a zero offset
  // becomes 14 + 40 = 54.
  return offset >= kFileHeaderSize && offset + needs.pixels <= bytes.size();
}

bool IconFileIsWhole(const char *path) {
  std::vector<BYTE> bytes;
  if (!ReadFileBytes(path, &bytes) || bytes.size() < kDirectoryHeaderSize) return false;
  uint16_t count = Word(bytes.data() + 4);
  // The reserved first word must be 0, and the whole directory must fit before any entry is read.
  if (Word(bytes.data()) != 0 || count == 0 ||
      kDirectoryHeaderSize + uint64_t{count} * kFileEntrySize > bytes.size()) {
    return false;
  }
  for (uint16_t i = 0; i < count; ++i) {
    const BYTE *entry = bytes.data() + kDirectoryHeaderSize + i * kFileEntrySize;
    uint64_t size = Dword(entry + 8), offset = Dword(entry + 12);
    // The sum is taken in 64 bits, so offset plus size cannot wrap around the file-size check.
    if (offset + size > bytes.size() || !IconImageFits(bytes.data() + offset, size)) return false;
  }
  return true;
}

bool BitmapResourceIsWhole(HMODULE module, const char *name) {
  const BYTE *data;
  size_t size;
  return ResourceBytes(module, name, MAKEINTRESOURCEA(2), &data, &size) &&
         PackedDibFits(data, size, false);
}

bool IconResourceIsWhole(HMODULE module, const char *name, bool cursor) {
  const BYTE *group;
  size_t size;
  // Resource types 12 and 14 are the cursor and icon groups; 1 and 3 are the single cursor and
  // icon images they name.
  const char *groupType = MAKEINTRESOURCEA(cursor ? 12 : 14);
  const char *imageType = MAKEINTRESOURCEA(cursor ? 1 : 3);
  if (!ResourceBytes(module, name, groupType, &group, &size) || size < kDirectoryHeaderSize)
    return false;
  uint16_t count = Word(group + 4);
  if (count == 0 || kDirectoryHeaderSize + uint64_t{count} * kGroupEntrySize > size) return false;
  size_t skip = cursor ? 4 : 0;  // a cursor image starts with its hot spot
  for (uint16_t i = 0; i < count; ++i) {
    // Each group entry ends with the number of its image resource, at byte 12.
    uint16_t id = Word(group + kDirectoryHeaderSize + i * kGroupEntrySize + 12);
    const BYTE *image;
    size_t imageSize;
    if (!ResourceBytes(module, MAKEINTRESOURCEA(id), imageType, &image, &imageSize) ||
        imageSize < skip || !IconImageFits(image + skip, imageSize - skip)) {
      return false;
    }
  }
  return true;
}

}  // namespace image_checks
