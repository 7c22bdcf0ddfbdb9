// PRINT and INPUT: number formatting, line ends, conversions of input by type.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/unit/test_vantor.h"

namespace {

// Opcode tokens for PRINT and DEFINE; the DEFINE one carries the blank before its argument.
const std::string kPrint = Op(OP_PRINT);
const std::string kDefine = Op(OP_DEFINE) + " ";

// Runs the setup lines followed by one PRINT line, bare when args is empty, and returns everything
// printed; a failed run shows its report.
std::string Printed(const std::string &setup, const std::string &args) {
  TestVantor vm(setup + kPrint + (args.empty() ? "" : " " + args) + "\r\n");
  EXPECT_TRUE(vm.InitAndRun()) << vm.report;
  return vm.output;
}

}  // namespace

TEST(Print, FormatsByType) {
  // One variable of each type, each given a value, so the cases below read how each type prints.
  const std::string values = Image({kDefine + "i:INT", kDefine + "w:WORD", kDefine + "u:UINT",
                                    kDefine + "c:CHAR", kDefine + "d:DOUBLE", kDefine + "f:FLOAT",
                                    kDefine + "b:INT64", kDefine + "ub:UINT64", kDefine + "s:STRING",
                                    "i = 7", "w = 7", "u = 4294967295", "c = 65", "d = 2.0",
                                    "f = 1.5", "b = 5000000000", "ub = -1", "s = \"text\""});
  // Whole numbers print with a trailing blank ("2 "), fractions with a leading blank and two
  // decimals (" 3.14", " -0.50"), while WORD, CHAR and strings get no padding. CHAR 65 prints as
  // "A", and -1 stored in a UINT64 prints as 18446744073709551615. A trailing comma leaves the
  // line without a line feed.
  struct {
    std::string args;
    std::string out;
  } cases[] = {
      {"3.14159", " 3.14\n"},
      {"2.0", "2 \n"},
      {"i", "7 \n"},
      {"w", "7\n"},
      {"u", "4294967295 \n"},
      {"c", "A\n"},
      {"d", "2 \n"},
      {"f", " 1.50\n"},
      {"-0.5", " -0.50\n"},
      {"b", "5000000000 \n"},
      {"ub", "18446744073709551615 \n"},
      {"5000000000", "5000000000 \n"},
      {"\"ab\",\"cd\"", "abcd\n"},
      {"s,i,d", "text7 2 \n"},
      {"\"no end\",", "no end"},
      {"", "\n"},
      {"1 / 3", " 0.33\n"},
      {"\"x\" + s", "xtext\n"},
  };
  for (const auto &c : cases) EXPECT_EQ(Printed(values, c.args), c.out) << c.args;
  // DECIMAL_PREC sets the decimals of fractional numbers
  EXPECT_EQ(Printed(Image({"DECIMAL_PREC = 4"}), "3.14159"), " 3.1416\n");
  // With no decimals, 2.5 prints as " 2", and the following string is joined to it directly.
  EXPECT_EQ(Printed(Image({"DECIMAL_PREC = 0"}), "2.5,\"|\""), " 2|\n");
}

TEST(Print, LongLinesGoOutWholeInPiecesOfTheBuffer) {
  // 70000 bytes leave room for 69999 letters plus a terminator.
  TestVantor vm(Image({kDefine + "big[70000]:ISTRING"}));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  // Fills all but the last byte, so each text is 69999 letters long.
  memset(vm.FindVariable("big", nullptr, false)->data, 'y', 69999);
  for (std::string line : {kPrint + " big,big", kPrint + " \"after\""}) {
    // The statements are parsed and run directly after the program has ended, reusing
    // vm.statement; ParseLine needs a writable buffer, hence &line[0].
    ASSERT_TRUE(vm.ParseLine(vm.statement, &line[0]));
    ASSERT_NE(vm.Print(vm.statement), nullptr);
  }
  // both texts and the line feed, then the next line whole
  EXPECT_EQ(vm.output.size(), 2 * 69999u + 1 + 6);
  EXPECT_EQ(vm.output.find_first_not_of('y'), 2 * 69999u);
  EXPECT_EQ(vm.output.substr(2 * 69999), "\nafter\n");
}

TEST(Print, WritesToAFileVariable) {
  TestVantor vm(Image({kDefine + "f:FILE"}));
  ASSERT_TRUE(vm.InitAndRun());
  FILE *tmp = tmpfile();
  ASSERT_NE(tmp, nullptr);
  Variable *f = vm.FindVariable("f", nullptr, false);
  // The FILE variable's data holds the stream pointer as a handle, and openStreams must list it
  // for the write to be accepted.
  StoreHandle(f->data, reinterpret_cast<uintptr_t>(tmp));
  vm.openStreams.insert(reinterpret_cast<uintptr_t>(tmp));
  std::string line = kPrint + " f,\"a\",1";
  ASSERT_TRUE(vm.ParseLine(vm.statement, &line[0]));
  // With fileFlag set, the first argument names the file; Print clears the flag and writes "a1 \n"
  // there, leaving output untouched.
  vm.statement->fileFlag = 1;
  ASSERT_NE(vm.Print(vm.statement), nullptr);
  EXPECT_EQ(vm.statement->fileFlag, 0);
  // Moves back to the start so that reading begins at the written text.
  rewind(tmp);
  char text[32] = {};
  ASSERT_NE(fgets(text, sizeof text, tmp), nullptr);
  EXPECT_STREQ(text, "a1 \n");
  EXPECT_TRUE(vm.output.empty());
  vm.openStreams.erase(reinterpret_cast<uintptr_t>(tmp));  // a closed file is refused
  // Parsed again and the flag set again, because the previous Print cleared it.
  ASSERT_TRUE(vm.ParseLine(vm.statement, &line[0]));
  vm.statement->fileFlag = 1;
  EXPECT_EQ(vm.Print(vm.statement), nullptr);
  EXPECT_EQ(vm.errorCode, E_FILE_NOT_OPEN);
  fclose(tmp);
}

// "0x10" is read as 16 and "12abc" as its leading 12. WORD keeps 70000 modulo 65536, which is
// 4464. CHAR takes the code of the first letter, 90 for 'Z'. STRING keeps the whole line, blanks
// included.
TEST(Input, ConvertsByTheVariablesType) {
  struct {
    std::string type;
    std::string text;
    std::string check;  // an expression that must be true afterwards
  } cases[] = {
      {"INT", "0x10", "v = 16"},      {"INT", "12abc", "v = 12"},   {"INT", "-7", "v = -7"},
      {"UINT", "4294967295", "v = 4294967295"}, {"WORD", "70000", "v = 4464"},
      {"FLOAT", "2.5", "v = 2.5"},   {"DOUBLE", "1e3", "v = 1000"}, {"INT64", "5000000000", "v = 5000000000"},
      {"CHAR", "Zed", "v = 90"},     {"STRING", "hello world", "v = \"hello world\""},
  };
  for (const auto &c : cases) {
    TestVantor vm(Image({kDefine + "v:" + c.type, Op(OP_INPUT) + " v", "ok = " + c.check}));
    vm.input = c.text + "\n";
    ASSERT_TRUE(vm.InitAndRun()) << c.type << " " << vm.report;
    // The check is evaluated again after the run and must give 1.
    EXPECT_DOUBLE_EQ(vm.Evaluate(c.check.c_str()), 1) << c.type << " " << c.text;
  }
}

TEST(Input, PromptCapacityAndErrors) {
  // The ISTRING holds 5 characters.
  TestVantor vm(Image({kDefine + "s[5]:ISTRING", Op(OP_INPUT) + " \"Name? \",s"}));
  vm.input = "abcdefgh\n";
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  // The prompt is printed as given, with no line feed.
  EXPECT_EQ(vm.output, "Name? ");
  // Only the first 5 of the 8 input characters are kept.
  EXPECT_EQ(TextOf(vm, "s"), "abcde");

  struct {
    std::string image;
    std::string input;
    int code;
  } cases[] = {
      {Image({kDefine + "v:INT", Op(OP_INPUT) + " v"}), "", E_INPUT_FAILED},
      {Image({kDefine + "m:MEMORY", Op(OP_INPUT) + " m"}), "1\n", E_TYPE_MISMATCH},
      {Image({Op(OP_INPUT)}), "1\n", E_ARG_COUNT},
      {Image({Op(OP_INPUT) + " \"prompt only\""}), "1\n", E_ARG_COUNT},
      {Image({Op(OP_INPUT) + " nothing[1]"}), "1\n", E_UNDEFINED_NAME},
  };
  // Empty input cannot be read. A MEMORY variable cannot receive input. No target, or a prompt
  // alone, is an argument-count error. An undefined array is an undefined name.
  for (const auto &c : cases) {
    TestVantor bad(c.image);
    bad.input = c.input;
    EXPECT_FALSE(bad.InitAndRun()) << c.image;
    EXPECT_EQ(bad.errorCode, c.code) << c.image;
  }
}
