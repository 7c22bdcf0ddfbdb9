// What the compiler refuses, where it says so, and that nothing is produced then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/vantorc/compiler.h"

namespace {

// Builds a list of count arguments, all "1": 3 gives "1,1,1", and 0 or 1 give "1". Asking for 26
// goes one past the 25-argument limit.
std::string Args(int count) {
  std::string s = "1";
  for (int i = 1; i < count; ++i) s += ",1";
  return s;
}

// Joins times copies of text, so times 0 gives an empty string. The IF cases use it to build one
// line that nests IF far past the limit.
std::string Repeat(const std::string &text, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += text;
  return s;
}

// Each case must fail with exactly one error. Its line and column are 1-based: in "PRINT \"abc"
// column 7 is the opening quote. The message only has to begin with the text given.
struct ErrorCase {
  std::string source;
  int line;
  int column;
  const char *message;  // the start of the message
};

TEST(CompileErrors, ReportedAtLineAndColumn) {
  const ErrorCase cases[] = {
      {"PRINT \"abc", 1, 7, "unterminated string literal"},
      {"x = 1\nPRINT \"a\" + \"b", 2, 13, "unterminated string literal"},
      {"FOR i 1 TO 3", 1, 1, "FOR without ="},
      {"FOR i = 1, 3", 1, 1, "FOR without TO"},
      {"IF a THEN FOR i = 1", 1, 11, "FOR without TO"},
      {"x = CONSTANT(498)", 1, 5, "constant index 498 out of range"},
      {"x = CONSTANT(99999999)", 1, 5, "constant index 99999999 out of range"},
      {"PRINT CONSTANT(EV_NOPE)", 1, 7, "unknown constant name 'EV_NOPE'"},
      {"PRINT CONSTANT()", 1, 7, "unknown constant name ''"},
      {"PRINT CONSTANT(3", 1, 7, "CONSTANT( without )"},
      {"PRINT \"\xFF\"", 1, 8, "byte 0xFF in the source"},
      {"' a comment \xFE", 1, 13, "byte 0xFE in the source"},
      {std::string("PRINT 1\0", 8), 1, 8, "zero byte in the source"},
      {"PRINT " + std::string(256, 'a'), 1, 6, "argument 1 too long (256 characters"},
      {"PRINT 1, " + std::string(256, 'a'), 1, 6, "argument 2 too long"},
      {"PRINT " + Args(26), 1, 6, "too many arguments (at most 25)"},
      {"x = " + std::string(256, 'a'), 1, 1, "assignment side too long"},
      {"Draw " + std::string(250, 'a'), 1, 1, "call too long"},
      {"IF a THEN x = 1 ELSE", 1, 17, "ELSE without a statement"},
      // each nested IF is a call of the compiler's: a line of thousands once ran out of stack
      {Repeat("IF 1 THEN ", 20000) + "PRINT 1", 1, 643,
       "IF nested too deeply (at most 64 in one line)"},
      {Repeat("IF 1 THEN ", 100) + "PRINT 1 ELSE PRINT 2", 1, 643, "IF nested too deeply"},
      // the engine could not make these labels and would stop before the first line
      {"PRINT 1\nDECIMAL_PREC:\nEND", 2, 1, "label 'DECIMAL_PREC' is named like a built-in"},
      {"GOTO SYSTEM_INT0\n  system_int0:", 2, 3, "label 'system_int0' is named like a built-in"},
      {"END\nLABEL SYSTEM_POINTER0", 2, 7, "label 'SYSTEM_POINTER0' is named like a built-in"},
      {"END\nSUB  System_Stdout0", 2, 6, "label 'System_Stdout0' is named like a built-in"},
      // names the compiler writes as numbers are not the program's to take
      {"DEFINE a, wm_paint:INT", 1, 11, "the name 'wm_paint' is taken by the predefined WM_PAINT"},
      {"DEFINE grid[3]:INT, Ev_X:STRING", 1, 21, "the name 'Ev_X' is taken by the predefined EV_X"},
      {"DECLARE Draw(x:INT, ws_caption:INT)", 1, 21, "the name 'ws_caption' is taken"},
      {"DECLARE IDOK()", 1, 9, "the name 'IDOK' is taken by the predefined IDOK"},
      {"DECLARE \"user32\", MB_OK(h:INT), INT", 1, 19, "the name 'MB_OK' is taken"},
      {"GOTO EV_MESSAGE\nPRINT \"a\"\nEV_MESSAGE:", 3, 1, "the name 'EV_MESSAGE' is taken"},
      {"END\n  WM_TIMER:", 2, 3, "the name 'WM_TIMER' is taken by the predefined WM_TIMER"},
      {"END\nLABEL EVT_SIZE", 2, 7, "the name 'EVT_SIZE' is taken by the predefined EVT_SIZE"},
      {"TYPE Vk_Return\nEND TYPE", 1, 6, "the name 'Vk_Return' is taken"},
  };
  // Each case gets a fresh image and error list, so nothing one case leaves behind can pass or
  // fail the next.
  for (const ErrorCase &c : cases) {
    std::string image;
    std::vector<CompileError> errors;
    EXPECT_FALSE(CompileProgram(c.source, &image, &errors)) << c.source;
    // ASSERT returns from the whole test, so the first case with the wrong error count hides every
    // case after it.
    ASSERT_EQ(errors.size(), 1u) << c.source;
    EXPECT_EQ(errors[0].line, c.line) << c.source;
    EXPECT_EQ(errors[0].column, c.column) << c.source;
    // rfind with position 0 only matches at the start, which makes this a prefix test. The
    // compiler's message may carry more after it, such as the rest of "argument 1 too long (256
    // characters".
    EXPECT_EQ(errors[0].message.rfind(c.message, 0), 0u) << c.source << ": " << errors[0].message;
  }
}

TEST(CompileErrors, EveryFaultyLineIsReportedInFileLineColumnForm) {
  std::string image;
  std::vector<CompileError> errors;
  EXPECT_FALSE(CompileProgram("PRINT \"a\nPRINT 1\nFOR i\n", &image, &errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(FormatCompileError("prog.vtb", errors[0]), "prog.vtb:1:7: unterminated string literal");
  EXPECT_EQ(FormatCompileError("prog.vtb", errors[1]), "prog.vtb:3:1: FOR without =");
}

TEST(CompileErrors, MoreLinesThanTheEngineCanNumber) {
  std::string image;
  std::vector<CompileError> errors;
  EXPECT_TRUE(CompileProgram(std::string(65536, '\n'), &image, &errors));
  EXPECT_FALSE(CompileProgram(std::string(65537, '\n'), &image, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 65537);
}

}  // namespace
