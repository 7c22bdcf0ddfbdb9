// What the fuzz targets share: an interpreter that prints nowhere, reads no input and stops
// after a bounded number of lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "interp/vantor.h"

class FuzzVantor : public Vantor {
 public:
  explicit FuzzVantor(char *text) : Vantor(text) { stepBudget = 20000; }
  void ReportError() override {}
  void WriteConsoleText(const char *, size_t) override {}
  bool ReadConsoleLine(char *, size_t) override { return false; }
};

// The input as a zero-terminated text, cut at its first zero byte (images are texts).
inline std::vector<char> InputText(const uint8_t *data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  return text;
}
