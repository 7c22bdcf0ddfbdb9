// String functions: positions at 0, 1, the length and beyond, negative counts, searches,
// conversions, and results that would not fit.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/unit/functions_helpers.h"

namespace {

// Variables the cases read: s holds "HELLO" and e is a STRING never assigned, so it reads as
// empty. arr is 10 INTs (LEN 40), d is a DOUBLE above the 32-bit range, big is 2^40 - 1 (HEX
// "FFFFFFFFFF") and w is a WORD. The caller owns the returned interpreter.
FunctionVantor *Strings() {
  return new FunctionVantor({"DEFINE s:STRING", "s = \"HELLO\"", "DEFINE arr[10]:INT",
                             "DEFINE d:DOUBLE", "d = 3000000000.0", "DEFINE big:INT64",
                             "big = 1099511627775", "DEFINE w:WORD", "DEFINE e:STRING"});
}

}  // namespace

TEST(StringFunctions, Slices) {
  std::unique_ptr<FunctionVantor> vm(Strings());
  // MID counts from 1. A start of 0 or a negative count is error 46, while a start past the end
  // (6, 9 or 2147483647) gives an empty text. A count longer than what remains is cut: MID(s, 5,
  // 10) is "O". A wrong argument count is error 56, and a number as the text is error 14. LTRIM
  // drops only leading blanks and tabs, RTRIM also trailing CR and LF, and UCASE leaves byte 228
  // as it is.
  ExpectValues(*vm, {
      {"MID(s, 2, 3)", "ELL"}, {"MID(s, 2)", "ELLO"}, {"MID(s, 1)", "HELLO"},
      {"MID(s, 5, 10)", "O"}, {"MID(s, 6)", ""}, {"MID(s, 9)", ""}, {"MID(s, 2, 0)", ""},
      {"MID(s, 2147483647, 5)", ""}, {"MID(s, 0)", "error 46"}, {"MID(s, 1, -1)", "error 46"},
      {"MID(s, -2147483648)", "error 46"}, {"MID(s)", "error 56"}, {"MID(s, 1, 2, 3)", "error 56"},
      {"MID(e, 1)", ""}, {"MID(5, 1)", "error 14"},
      {"LEFT(s, 0)", ""}, {"LEFT(s, 2)", "HE"}, {"LEFT(s, 99)", "HELLO"}, {"LEFT(s, -1)", "error 46"},
      {"RIGHT(s, 10)", "HELLO"}, {"RIGHT(s, 2)", "LO"}, {"RIGHT(s, 0)", ""},
      {"RIGHT(s, -1)", "error 46"}, {"RIGHT(s)", "error 56"},
      {"CONCAT(\"a\", s, \"b\")", "aHELLOb"}, {"CONCAT(s)", "HELLO"}, {"CONCAT()", "error 56"},
      {"LTRIM(\"  ab \")", "ab "}, {"LTRIM(CHR(9) + \" x\")", "x"},
      {"LEN(LTRIM(CHR(10) + \"a\"))", "2"},  // only blanks and tabs lead
      {"RTRIM(\"ab\" + CHR(9) + CHR(10) + CHR(13) + \" \")", "ab"}, {"RTRIM(\" a b \")", " a b"},
      {"UCASE(\"abc1Z\")", "ABC1Z"}, {"LCASE(\"ABc1\")", "abc1"}, {"UCASE(CHR(228))", "\xE4"},
  });
}

TEST(StringFunctions, SearchAndSizes) {
  std::unique_ptr<FunctionVantor> vm(Strings());
  // INSTR treats a start below 1 as 1 (0 and -5 both find "C" at 3). An empty search text matches
  // at the start position, except in an empty text, where the result is 0. LEN of a variable that
  // is not a string gives its size in bytes, while LEN of a number literal is error 10. CHR takes
  // its code modulo 256 (321 - 256 = 65, "A"), and CHR(0) ends the text at once, so its length is
  // 0.
  ExpectValues(*vm, {
      {"INSTR(\"ABCABC\", \"C\")", "3"}, {"INSTR(4, \"ABCABC\", \"C\")", "6"},
      {"INSTR(7, \"ABCABC\", \"C\")", "0"}, {"INSTR(\"ABC\", \"X\")", "0"},
      {"INSTR(0, \"ABC\", \"A\")", "1"}, {"INSTR(-5, \"ABC\", \"C\")", "3"},
      {"INSTR(\"ABC\", \"\")", "1"}, {"INSTR(3, \"ABC\", \"\")", "3"}, {"INSTR(\"\", \"\")", "0"},
      {"INSTR(\"ABC\")", "error 56"}, {"INSTR(s, \"LL\") + 1", "4"},
      {"LEN(s)", "5"}, {"LEN(\"\")", "0"}, {"LEN(e)", "0"}, {"LEN(arr)", "40"}, {"LEN(d)", "8"},
      {"LEN(w)", "2"}, {"LEN(5)", "error 10"}, {"LEN(s, s)", "error 56"},
      {"ASC(\"A\")", "65"}, {"ASC(\"\")", "0"}, {"ASC(CHR(200))", "200"}, {"ASC(5)", "error 14"},
      {"CHR(321)", "A"}, {"CHR(0)", ""}, {"LEN(CHR(0))", "0"}, {"CHR(\"a\")", "error 19"},
  });
}

TEST(StringFunctions, Conversions) {
  std::unique_ptr<FunctionVantor> vm(Strings());
  // VAL skips leading blanks and reads a decimal number up to the first character that does not
  // fit. Hex forms, "inf" and "+-3" give 0. STR puts a blank in front and writes two decimals.
  // 2.675 is stored slightly below itself, so it gives 2.67, and the exact tie 0.125 goes to the
  // even digit, 0.12. STRING repeats the first character of a text or a numeric code truncated
  // toward zero (65.7 gives 65, "A"), but an INT64 or WORD code variable is error 14. HEX(-1)
  // shows all 64 bits, and HEX(d) is 3000000000 in hex.
  ExpectValues(*vm, {
      {"VAL(\"  12.5abc\")", "12.5"}, {"VAL(\"-3e2\")", "-300"}, {"VAL(\".5\")", "0.5"},
      {"VAL(\"1e\")", "1"}, {"VAL(\"0x1F\")", "0"}, {"VAL(\"&H1F\")", "0"}, {"VAL(\"abc\")", "0"},
      {"VAL(\"inf\")", "0"}, {"VAL(\"\")", "0"}, {"VAL(\"+-3\")", "0"}, {"VAL(\"7.\")", "7"},
      {"STR(5)", " 5"}, {"STR(-7)", " -7"}, {"STR(2.5)", " 2.50"}, {"STR(d)", " 3000000000.00"},
      {"STR(-0.001)", " -0.00"}, {"STR(0.125)", " 0.12"}, {"STR(2.675)", " 2.67"},
      {"STR(1e20)", " 1e+20"}, {"STR(9e18)", " 9000000000000000000.00"}, {"STR(\"5\")", "error 19"},
      {"STRING(3, \"xy\")", "xxx"}, {"STRING(3, 65)", "AAA"}, {"STRING(2, 65.7)", "AA"},
      {"STRING(0, \"x\")", ""}, {"STRING(-5, \"x\")", ""}, {"STRING(2, big)", "error 14"},
      {"STRING(2, w)", "error 14"}, {"STRING(2)", "error 56"},
      {"SPACE(3)", "   "}, {"SPACE(0)", ""}, {"SPACE(-1)", ""},
      {"HEX(255)", "FF"}, {"HEX(0)", "0"}, {"HEX(-1)", "FFFFFFFFFFFFFFFF"},
      {"HEX(big)", "FFFFFFFFFF"}, {"HEX(d)", "B2D05E00"}, {"HEX(\"1\")", "error 19"},
  });
}

// SYSTEM_STRING0 holds 65535 characters: longer results are cut, never written past it.
TEST(StringFunctions, ResultsThatWouldNotFitAreCut) {
  std::unique_ptr<FunctionVantor> vm(Strings());
  // SPACE(65535) fits exactly; the other two ask for more, one of them the largest INT count, and
  // all three end up 65535 characters long without an error.
  for (const char *expression : {"STRING(100000, \"x\")", "SPACE(2147483647)", "SPACE(65535)"}) {
    vm->Value(expression);
    EXPECT_EQ(vm->errorCode, 0) << expression;
    EXPECT_EQ(strlen(reinterpret_cast<const char *>(vm->resultString->data)), 65535u) << expression;
  }
  // An index into SYSTEM_STRING0 moves its current element; the next result still starts at
  // the beginning of its storage.
  EXPECT_EQ(vm->Value("LEFT(SYSTEM_STRING0[65530], 1)"), " ");
  // This runs after the indexed access above, to show that a result is still written from the
  // start of the storage.
  EXPECT_EQ(vm->Value("UCASE(\"ok\")"), "OK");
  EXPECT_EQ(vm->resultString->data, vm->resultString->base);
}

// Statement lines fetch expression arguments one after the other; each evaluation reuses
// SYSTEM_STRING0, so the texts are kept before the next argument is evaluated.
TEST(StringFunctions, ExpressionArgumentsDoNotOverwriteEachOther) {
  // Built as a token image with Op, so the statement forms of INSTR and MID run. Their results go
  // to SYSTEM_INT0 and SYSTEM_STRING0. a+b is "ABCD" and "B"+b is "BCD", so INSTR gives 2.
  // LEN(LEFT(b,1)+"x") is LEN("Cx"), 2, so MID("ABCD", 2) is "BCD". These values hold only if the
  // first argument's text survives the evaluation of the second.
  TestVantor vm(Image({Op(OP_DEFINE) + " a,b:STRING", "a = \"AB\"", "b = \"CD\"",
                       Op(OP_INSTR) + " a+b,\"B\"+b", "i = SYSTEM_INT0",
                       Op(OP_MID) + " a+b," + Op(OP_LEN) + "(" + Op(OP_LEFT) + "(b,1)+\"x\")",
                       "m$ = SYSTEM_STRING0"}));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "i"), 2);
  EXPECT_EQ(TextOf(vm, "m$"), "BCD");
}

// REPLACE writes over characters and never changes the length. It writes the fewest of the count,
// the replacement's length and the room left: (2, 10, "ipp") writes 3 and gives "HippO", and (5,
// 3, "xyz") has room for 1 and gives "HELLx". Position 0, position 6, INT_MIN or a count of 0
// changes nothing. In s[1], positions count from the second character.
TEST(StringFunctions, ReplaceOverwritesInPlace) {
  struct Case {
    std::string statement;
    const char *expected;
  } cases[] = {
      {"REPLACE s, 2, 10, \"ipp\"", "HippO"}, {"REPLACE s, 6, 1, \"x\"", "HELLO"},
      {"REPLACE s, 0, 1, \"x\"", "HELLO"},    {"REPLACE s, 1, 0, \"x\"", "HELLO"},
      {"REPLACE s, 5, 3, \"xyz\"", "HELLx"},  {"REPLACE s, 1, 2, \"abc\"", "abLLO"},
      {"REPLACE s, 2, 2, s", "HHELO"},        {"REPLACE s, -2147483648, 2, \"ab\"", "HELLO"},
      {"REPLACE s[1], 1, 9, \"abc\"", "HabcO"},
  };
  for (const Case &c : cases) {
    // A fresh program for each case, so no case sees another's changes to s.
    TestVantor vm(CompiledImage({"DEFINE s:STRING", "s = \"HELLO\"", c.statement}));
    EXPECT_TRUE(vm.InitAndRun()) << c.statement << vm.report;
    EXPECT_EQ(TextOf(vm, "s"), c.expected) << c.statement;
  }
  // Three arguments instead of four are accepted by the compiler and fail at run time with
  // E_ARG_COUNT.
  TestVantor wrong(CompiledImage({"DEFINE s:STRING", "REPLACE s, 1, 2"}));
  EXPECT_FALSE(wrong.InitAndRun());
  EXPECT_EQ(wrong.errorCode, E_ARG_COUNT);
}

// LEN of a file: its size while it is open, error 52 once it is closed or never opened.
TEST(StringFunctions, LengthOfAFile) {
  std::string path = (std::filesystem::temp_directory_path() / "vantor-functions-len.txt").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "0123456789abc";
  }
  // The program stops on the sixth line, LEN of the closed f, after n has already taken the
  // 13-byte size of the open file.
  TestVantor vm(CompiledImage({"DIR$ = \"" + path + "\"", "DEFINE f, g:FILE", "OPEN_FILE f, DIR$, \"R\"",
                               "n = LEN(f)", "CLOSE_FILE f", "m = LEN(f)"}));
  EXPECT_FALSE(vm.InitAndRun());
  EXPECT_EQ(ValueOf<float>(vm, "n"), 13.0f);  // an expression makes n a FLOAT
  EXPECT_EQ(vm.errorCode, E_FILE_NOT_OPEN);
  // CurrentSourceLine counts from 0, hence the + 1.
  EXPECT_EQ(vm.CurrentSourceLine() + 1, 6u);
  // A FILE variable that was never opened fails in the same way as one that was closed.
  FunctionVantor never({"DEFINE g:FILE"});
  EXPECT_EQ(never.Value("LEN(g)"), "error 52");
  std::filesystem::remove(path);
}
