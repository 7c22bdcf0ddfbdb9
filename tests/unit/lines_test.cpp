// The line table: which lines are program lines, and their source line numbers.
#include <gtest/gtest.h>

#include "tests/unit/test_vantor.h"

namespace {

struct SplitCase {
  const char *text;
  std::vector<std::string> lines;
  std::vector<int> numbers;  // 0-based source line numbers
};

}  // namespace

TEST(SplitLines, LinesAndSourceNumbers) {
  const SplitCase cases[] = {
      {"a=1\r\nb=2\r\n", {"a=1", "b=2"}, {0, 1}},
      // comments and blank lines count as source lines with CR LF endings
      {"' note\r\n; note\r\n\r\n  \t\r\nx=1", {"x=1"}, {4}},
      // a bare line feed joins program lines into one source line
      {"a=1\nb=2\r\nc=3", {"a=1", "b=2", "c=3"}, {0, 0, 1}},
      // a comment always ends its source line, even with a bare line feed
      {"' c\nx=1", {"x=1"}, {1}},
      // blanks before a line are skipped, the rest is kept
      {"   \t y = 2  \r\n", {"y = 2  "}, {0}},
      {"last line without end", {"last line without end"}, {0}},
  };
  for (const SplitCase &c : cases) {
    TestVantor vm(c.text);
    ASSERT_TRUE(vm.SplitLines()) << c.text;
    ASSERT_EQ(vm.lineCount, c.lines.size()) << c.text;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(vm.lines[i], c.lines[i]) << c.text;
      EXPECT_EQ(vm.lineNumbers[i], c.numbers[i]) << c.text;
    }
  }
}

TEST(SplitLines, NoProgramLineIsNoTableAndNoError) {
  for (const char *text : {"", "\r\n\r\n", "' only\r\n; comments\r\n", "  \t \n"}) {
    TestVantor vm(text);
    EXPECT_FALSE(vm.SplitLines()) << text;
    EXPECT_EQ(vm.errorCode, 0);
    EXPECT_EQ(vm.lineCount, 0u);
  }
}
