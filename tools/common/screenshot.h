// Pictures of windows as the screen shows them, written to and read back from PNG files.
// Shared by the end-to-end driver and vantor-run's --screenshot.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace process_windows {

// A rectangle of the screen as 0x00RRGGBB pixels, row by row from the top.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned> pixels;
  unsigned At(int x, int y) const;  // 0xFFFFFFFF outside the picture
  int Count(unsigned rgb) const;    // pixels of that colour
  // pixels of that colour in the rectangle from (left, top) up to but without (right, bottom)
  int CountIn(unsigned rgb, int left, int top, int right, int bottom) const;
};

// The client area of a window.
bool TakeScreenshot(HWND hwnd, Screenshot *shot);

// The rectangle that holds all these windows, frames included, as far as it is on the screen.
bool TakeScreenshot(const std::vector<HWND> &windows, Screenshot *shot);

// An uncompressed PNG file; the path as Windows sees it.
bool SavePng(const Screenshot &shot, const std::string &path);

// Reads back a PNG file as SavePng writes it (8-bit RGB, stored deflate blocks, no filters);
// false for any other file.
bool LoadPng(const std::string &path, Screenshot *shot);

}  // namespace process_windows
