// Checks that image data holds everything its headers promise, before the system's loaders
// read it: they trust the sizes in the headers, and a file cut short would make them read
// past its end.
#pragma once
#include <windows.h>

#include <cstddef>

namespace image_checks {

// A packed device-independent bitmap (header, colour table, pixels) of size bytes; with
// mask, an icon or cursor image whose height counts the colour and the mask rows.
bool PackedDibFits(const BYTE *dib, size_t size, bool mask);

// A .bmp file, a .ico or .cur file: whole as its headers describe it.
bool BitmapFileIsWhole(const char *path);
bool IconFileIsWhole(const char *path);

// A bitmap resource, or an icon or cursor group resource with its images, of the module.
bool BitmapResourceIsWhole(HMODULE module, const char *name);
bool IconResourceIsWhole(HMODULE module, const char *name, bool cursor);

}  // namespace image_checks
