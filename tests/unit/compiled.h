// Program images from BASIC source, for tests that read better in the language itself.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/vantorc/compiler.h"

inline std::string Compiled(const std::string &source) {
  std::string image;
  std::vector<CompileError> errors;
  EXPECT_TRUE(CompileProgram(source, &image, &errors))
      << (errors.empty() ? "" : FormatCompileError("test", errors[0]));
  return image;
}
