// The line WRITE_PRINTER sends: values by their types, the line feed, and the cut of a line
// longer than the printer line.
#ifdef _WIN32
#include "gui/printer_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/unit/window_helpers.h"

namespace {

// The line the statement's values make, or "<error n>".
std::string LineOf(TestVantor &vm, const std::string &statement) {
  std::string text = Compiled(statement + "\n");
  text.resize(text.size() - 2);
  vm.errorCode = E_NONE;
  if (!vm.ParseLine(vm.statement, &text[0])) return "<parse>";
  std::string line;
  if (!BuildPrinterLine(&vm, vm.statement, &line))
    return "<error " + std::to_string(vm.errorCode) + ">";
  return line;
}

}  // namespace

TEST(PrinterLine, ValuesAreWrittenByTheirTypes) {
  TestVantor vm(Compiled(R"(DEFINE f:FLOAT
DEFINE d:DOUBLE
DEFINE n:INT
DEFINE s:STRING
DEFINE long[40001]:ISTRING
f = 2.5
d = 7
n = -4
s = "text"
END
)"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  Variable *longText = vm.FindVariable("long", nullptr, false);
  ASSERT_NE(longText, nullptr);
  memset(longText->data, ' ', 40000);  // a text longer than a printer line
  longText->data[40000] = 0;
  const struct {
    const char *statement;
    const char *line;
  } cases[] = {
      {"WRITE_PRINTER 0,5,2.5,\"x\"", "5  2.50x\n"},
      {"WRITE_PRINTER 0,3.0", "3 \n"},
      {"WRITE_PRINTER 0,f,d,n", " 2.507 -4 \n"},
      {"WRITE_PRINTER 0,s,\" and \",s", "text and text\n"},
      {"WRITE_PRINTER 0", "\n"},
      {"WRITE_PRINTER 0,nothing", "<error 10>"},
  };
  for (const auto &c : cases) EXPECT_EQ(LineOf(vm, c.statement), c.line) << c.statement;
  vm.decimalPrecision = 3;
  EXPECT_EQ(LineOf(vm, "WRITE_PRINTER 0,f"), " 2.500\n");
  std::string longLine = LineOf(vm, "WRITE_PRINTER 0,long,\"end\"");
  ASSERT_EQ(longLine.size(), kPrinterLineSize);
  EXPECT_EQ(longLine.back(), '\n');
  EXPECT_EQ(longLine.find_first_not_of(' '), kPrinterLineSize - 1);
}
#endif
