// Helpers of the compiler tests: token bytes spelled from their numbers, and compiling.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/vantorc/compiler.h"

inline std::string Token(int lead, int number) {
  std::string t(1, static_cast<char>(lead));
  t += static_cast<char>(0xE0 + (number >> 4));
  t += static_cast<char>(0xE0 + (number & 15));
  return t;
}
inline std::string Op(int opcode) { return Token(0xFF, opcode); }
inline std::string Const(int index) { return Token(0xFE, index); }

// The image of a source that must compile.
inline std::string CompileOk(const std::string &source) {
  std::string image;
  std::vector<CompileError> errors;
  bool ok = CompileProgram(source, &image, &errors);
  EXPECT_TRUE(ok) << source << "\n" << (errors.empty() ? "" : FormatCompileError("src", errors[0]));
  return image;
}
