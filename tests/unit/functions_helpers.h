// Helpers for the built-in function tests: expressions written as in a source program, and a
// clock the tests fix.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/unit/test_vantor.h"
#include "tools/vantorc/compiler.h"

// A program image compiled from source lines.
inline std::string CompiledImage(std::initializer_list<std::string> source) {
  std::string text, image;
  for (const std::string &line : source) text += line + "\n";
  std::vector<CompileError> errors;
  EXPECT_TRUE(CompileProgram(text, &image, &errors)) << (errors.empty() ? "" : errors[0].message);
  return image;
}

// The clock every FunctionVantor reads: 5 March 2001, a Monday, 09:05:03 local time.
inline Vantor::ClockReading &FixedClock() {
  static Vantor::ClockReading clock;
  return clock;
}
inline void ResetFixedClock() { FixedClock() = {983783103, 2001, 3, 5, 9, 5, 3, 1}; }
inline Vantor::ClockReading ReadFixedClock() { return FixedClock(); }

// An interpreter that has run a small program (its variables are there to be used) and
// evaluates expressions written as source: Value gives a string result as it is, a number
// with 17 significant digits, and a failure as "error N".
class FunctionVantor : public TestVantor {
 public:
  explicit FunctionVantor(std::initializer_list<std::string> source = {})
      : TestVantor(CompiledImage(source)) {
    ResetFixedClock();
    readClock = &ReadFixedClock;
    EXPECT_TRUE(InitAndRun()) << report;
  }

  // An expression with its keywords as tokens, as the engine reads it.
  static std::string Tokens(const std::string &expression) {
    std::string image = CompiledImage({"x = " + expression});
    return image.substr(4, image.size() - 6);  // after "x = ", before CR LF
  }

  std::string Value(const std::string &expression) {
    std::string text = Tokens(expression);
    errorCode = E_NONE;
    double x = Evaluate(text.c_str());
    if (errorCode != 0) return "error " + std::to_string(errorCode);
    if (stringResult) return reinterpret_cast<const char *>(resultString->data);
    char number[40];
    snprintf(number, sizeof number, "%.17g", x);
    return number;
  }
};

struct ValueCase {
  std::string expression;
  std::string expected;
};

inline void ExpectValues(FunctionVantor &vm, const std::vector<ValueCase> &cases) {
  for (const ValueCase &c : cases) EXPECT_EQ(vm.Value(c.expression), c.expected) << c.expression;
}
