// Helpers for running program images in-process: an interpreter that records its error report
// instead of showing it, and the token spellings of the image format.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "interp/vantor.h"

// The three-byte token of an opcode, as it stands in a statement line.
inline std::string Op(int opcode) {
  std::string t = "\xFF";
  t += static_cast<char>(0xE0 + (opcode >> 4));
  t += static_cast<char>(0xE0 + (opcode & 15));
  return t;
}

class TestVantor : public Vantor {
 public:
  explicit TestVantor(const std::string &image) : Vantor(nullptr), image_(image.begin(), image.end()) {
    image_.push_back('\0');
    programText = image_.data();
  }

  void ReportError() override {
    if (errorCode == 0) return;
    ++reports;
    char text[256];
    FormatErrorReport(text, sizeof text);
    report = text;
  }

  // Init and Run; true when the program ended without error.
  bool InitAndRun() { return Init() && Run(0, 0); }

  // Console text goes to output; input lines come from input, one per line feed.
  void WriteConsoleText(const char *text, size_t length) override {
    if (!captureConsole) return Vantor::WriteConsoleText(text, length);
    output.append(text, length);
  }
  bool ReadConsoleLine(char *line, size_t size) override {
    if (input.empty()) return false;
    size_t end = input.find('\n');
    std::string first = input.substr(0, end);
    input = end == std::string::npos ? "" : input.substr(end + 1);
    snprintf(line, size, "%s", first.c_str());
    return true;
  }

  int reports = 0;
  std::string report;
  std::string output;
  std::string input;
  bool captureConsole = true;  // false: console text goes to the real console

 private:
  std::vector<char> image_;
};

// A program image from lines, each ended by CR LF.
inline std::string Image(std::initializer_list<std::string> lines) {
  std::string image;
  for (const std::string &line : lines) image += line + "\r\n";
  return image;
}

// The value of a variable's current element, read through the interpreter.
template <typename T>
T ValueOf(Vantor &vm, const char *reference) {
  Variable *v = vm.FindVariable(reference, nullptr, false);
  T value{};
  if (v != nullptr && v->data != nullptr) __builtin_memcpy(&value, v->data, sizeof value);
  return value;
}

inline std::string TextOf(Vantor &vm, const char *reference) {
  Variable *v = vm.FindVariable(reference, nullptr, false);
  return v != nullptr && v->data != nullptr ? reinterpret_cast<const char *>(v->data) : "<none>";
}
