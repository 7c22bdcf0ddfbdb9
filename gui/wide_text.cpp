// Program text to and from UTF-16, always by the program's code page.
#include "gui/wide_text.h"

std::wstring WideOfProgramText(const char *text) {
  if (text == nullptr || *text == '\0') return std::wstring();
  int n = ::MultiByteToWideChar(kProgramCodePage, 0, text, -1, nullptr, 0);
  // With length -1 the count includes the terminating zero, so "ab" gives n = 3; n of 1 or less
  // means the conversion failed or gave nothing.
  if (n <= 1) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(kProgramCodePage, 0, text, -1, &wide[0], n);
  // Drops the zero the conversion wrote: for "ab", 3 becomes 2.
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

std::string ProgramTextOfWide(const wchar_t *text, int length) {
  if (text == nullptr || length <= 0) return std::string();
  // With an explicit length no terminating zero is counted or written, so nothing is trimmed; 0
  // means the conversion failed.
  int n = ::WideCharToMultiByte(kProgramCodePage, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(kProgramCodePage, 0, text, length, &out[0], n, nullptr, nullptr);
  return out;
}
