// Source text as editors write it: the same program with CR LF, LF or CR line ends, each with
// and without a UTF-8 byte-order mark, prints the same and fails on the same line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/test_vantor.h"
#include "tools/vantorc/compiler.h"

namespace {

const std::vector<std::string> kLines = {
    "' prints, then fails on line 6",
    "DEFINE i:INT",
    "FOR i = 1 TO 2",
    "  PRINT \"line \", i",
    "NEXT i",
    "x = 1 / 0",
    "PRINT \"never\"",
};

TEST(SourceText, LineEndsAndByteOrderMarkDoNotChangeTheRun) {
  for (const char *lineEnd : {"\r\n", "\n", "\r"}) {
    for (bool bom : {false, true}) {
      SCOPED_TRACE(std::string(bom ? "with" : "without") + " BOM, line end " +
                   (lineEnd[0] == '\n'   ? "LF"
                    : lineEnd[1] == '\n' ? "CR LF"
                                         : "CR"));
      std::string source = bom ? "\xEF\xBB\xBF" : "";
      for (const std::string &line : kLines) source += line + lineEnd;
      std::string image;
      std::vector<CompileError> errors;
      ASSERT_TRUE(CompileProgram(source, &image, &errors)) << errors[0].message;
      TestVantor vm(image);
      EXPECT_FALSE(vm.InitAndRun());
      EXPECT_EQ(vm.output, "line 1 \nline 2 \n");
      EXPECT_EQ(vm.report,
                "An error has occured\nLine number: 6\nPlease contact the program "
                "vendor\n8");
    }
  }
}

// The engine reads Windows-1252: UTF-8 letters become its bytes; a character it cannot hold
// is reported at its line and column (counted in characters).
TEST(SourceText, Utf8BecomesWindows1252OrIsReportedWhereItCannot) {
  std::string image;
  std::vector<CompileError> errors;
  ASSERT_TRUE(CompileProgram("PRINT \"Caf\xC3\xA9 \xE2\x82\xAC\"", &image, &errors));
  EXPECT_NE(image.find("\"Caf\xE9 \x80\""), std::string::npos);
  struct Case {
    const char *source;
    int line, column;
    const char *message;
  } cases[] = {
      {"PRINT 1\nPRINT \"\xC3\xA9\xE2\x86\x92\"", 2, 9,
       "character '\xE2\x86\x92' (U+2192) cannot be shown in the program's code page, "
       "Windows-1252"},
      {"x = \"\xC3\xBF\"", 1, 6, "character '\xC3\xBF' (U+00FF) cannot be written"},
      {"PRINT \"caf\xE9\"", 1, 11, "byte 0xE9 is not UTF-8: save the file as UTF-8"},
  };
  for (const Case &c : cases) {
    EXPECT_FALSE(CompileProgram(c.source, &image, &errors)) << c.source;
    ASSERT_EQ(errors.size(), 1u) << c.source;
    EXPECT_EQ(errors[0].line, c.line) << c.source;
    EXPECT_EQ(errors[0].column, c.column) << c.source;
    EXPECT_EQ(errors[0].message.rfind(c.message, 0), 0u) << errors[0].message;
  }
}

}  // namespace
