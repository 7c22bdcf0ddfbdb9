// CPicture: pictures through the OLE picture loader, from resources, files and memory.
#include "gui/picture.h"

#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

// Picture objects that exist: a number the program passes as a picture is used only when it
// names one of them, so a wrong number draws or deletes nothing. (A program keeps a picture in
// an INT: on a 64-bit build that is the low half of the address, which is matched here.)
std::unordered_set<const CPicture *> &LivePictures() {
  static std::unordered_set<const CPicture *> live;
  return live;
}

constexpr DWORD kMaxFileSize = 0x7FFFFFFF;  // what one global memory block can take

}  // namespace

CPicture::CPicture() {
  LivePictures().insert(this);
}

CPicture::~CPicture() {
  Release();
  LivePictures().erase(this);
}

CPicture *CPicture::FromHandleBits(int32_t bits) {
  if (bits == 0) return nullptr;
  for (const CPicture *picture : LivePictures()) {
    if (picture->HandleBits() == bits) return const_cast<CPicture *>(picture);
  }
  return nullptr;
}

void CPicture::Release() {
  if (m_pPicture != nullptr) m_pPicture->Release();
  m_pPicture = nullptr;
}

BOOL CPicture::LoadFromResource(const char *type, const char *name) {
  HMODULE module = ::GetModuleHandleA(nullptr);
  HRSRC found = ::FindResourceA(module, name, type);
  if (found == nullptr) return FALSE;
  DWORD size = ::SizeofResource(module, found);
  HGLOBAL loaded = ::LoadResource(module, found);
  const BYTE *data =
      loaded != nullptr ? static_cast<const BYTE *>(::LockResource(loaded)) : nullptr;
  if (data == nullptr || size == 0) return FALSE;
  return LoadFromBuffer(data, size);
}

BOOL CPicture::LoadFromFile(const char *path) {
  HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  LARGE_INTEGER size = {};
  bool ok = ::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxFileSize;
  std::vector<BYTE> bytes;
  DWORD read = 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    ok = ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
         read == bytes.size();
  }
  ::CloseHandle(file);
  return ok && LoadFromBuffer(bytes.data(), read);
}

// The loader reads from a stream over a movable memory block that the stream frees.
BOOL CPicture::LoadFromBuffer(const BYTE *data, DWORD length) {
  Release();
  if (data == nullptr || length == 0) return FALSE;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, length);
  if (block == nullptr) return FALSE;
  void *to = ::GlobalLock(block);
  if (to == nullptr) {
    ::GlobalFree(block);
    return FALSE;
  }
  memcpy(to, data, length);
  ::GlobalUnlock(block);
  IStream *stream = nullptr;
  if (::CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK) {
    ::GlobalFree(block);
    return FALSE;
  }
  void *picture = nullptr;
  HRESULT hr = ::OleLoadPicture(stream, static_cast<LONG>(length), FALSE, IID_IPicture, &picture);
  stream->Release();
  if (hr != S_OK || picture == nullptr) {
    if (picture != nullptr) static_cast<IPicture *>(picture)->Release();
    return FALSE;
  }
  m_pPicture = static_cast<IPicture *>(picture);
  return TRUE;
}

bool CPicture::GetHimetricSize(long *width, long *height) const {
  if (m_pPicture == nullptr) return false;
  OLE_XSIZE_HIMETRIC w = 0;
  OLE_YSIZE_HIMETRIC h = 0;
  if (m_pPicture->get_Width(&w) != S_OK || m_pPicture->get_Height(&h) != S_OK) return false;
  *width = w;
  *height = h;
  return true;
}

// The source rectangle starts at the picture's bottom with a negative height: HIMETRIC runs
// upwards, so this draws the picture the right way up.
BOOL CPicture::Render(HDC dc, int x, int y, int width, int height) const {
  long w = 0, h = 0;
  if (!GetHimetricSize(&w, &h)) return FALSE;
  return m_pPicture->Render(dc, x, y, width, height, 0, h, w, -h, nullptr) == S_OK;
}

BOOL CPicture::RenderNatural(HDC dc, int x, int y) const {
  long w = 0, h = 0;
  if (!GetHimetricSize(&w, &h)) return FALSE;
  int width = ::MulDiv(w, ::GetDeviceCaps(dc, LOGPIXELSX), 2540);
  int height = ::MulDiv(h, ::GetDeviceCaps(dc, LOGPIXELSY), 2540);
  return Render(dc, x, y, width, height);
}
