// CPicture: one picture in any format the system's OLE picture loader reads (JPEG, GIF, BMP,
// ICO, WMF, EMF), from the program's resources, a file or memory, rendered into a device
// context.
#pragma once
// clang-format off
#include <windows.h>
#include <olectl.h>
// clang-format on

#include <cstdint>

class CPicture {
 public:
  CPicture();
  ~CPicture();
  CPicture(const CPicture &) = delete;
  CPicture &operator=(const CPicture &) = delete;

  // The picture is the resource of that type and name (or numeric id) of the program's module.
  BOOL LoadFromResource(const char *type, const char *name);
  BOOL LoadFromFile(const char *path);
  BOOL LoadFromBuffer(const BYTE *data, DWORD length);

  // The whole picture, upright, into the rectangle (x, y, width, height).
  BOOL Render(HDC dc, int x, int y, int width, int height) const;
  // At the picture's natural size in the pixels of the device context.
  BOOL RenderNatural(HDC dc, int x, int y) const;

  // The picture's size in HIMETRIC units (0.01 mm); false when none is loaded.
  bool GetHimetricSize(long *width, long *height) const;

  // The number a program holds for the picture: the low 32 bits of its address.
  int32_t HandleBits() const { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(this)); }
  // The live picture object whose number that is, or nullptr: a wrong number reaches nothing.
  static CPicture *FromHandleBits(int32_t bits);

  IPicture *m_pPicture = nullptr;

 private:
  void Release();
};
