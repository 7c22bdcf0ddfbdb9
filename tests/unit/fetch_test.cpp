// Argument fetch: kinds, views and the wanted-type rules.
#include <gtest/gtest.h>

#include "tests/unit/test_vantor.h"

namespace {

// On success, type and both integer views are checked. int32 and int64 differ when the value does
// not fit in 32 bits.
struct FetchCase {
  std::string args;  // the argument text of a statement line
  int index;
  int wanted;
  int code;  // expected error, 0 = success
  int type;  // type of the value on success
  int32_t int32;
  int64_t int64;
};

class FetchVantor : public TestVantor {
 public:
  // Defines ch holding 65, an empty MEMORY variable mem, and a LABEL_0 variable lbl that cannot be
  // fetched as a value.
  FetchVantor()
      : TestVantor(Image({Op(OP_DEFINE) + " ch:CHAR", "ch = 65", Op(OP_DEFINE) + " mem:MEMORY", Op(OP_DEFINE) + " lbl:LABEL_0"})) {
    EXPECT_TRUE(InitAndRun()) << report;
  }
  // Wraps the arguments in a PRINT line and parses it into statement, then fetches one argument.
  // line_ is a member because ParseLine works on its buffer, so the text must outlive this call. A
  // parse failure returns nullptr before fetching.
  ArgValue *Fetch(const std::string &args, int index, int wanted, ArgValue *out) {
    line_ = Op(OP_PRINT) + " " + args;
    errorCode = E_NONE;
    if (!ParseLine(statement, &line_[0])) return nullptr;
    return FetchArg(out, statement, index, wanted);
  }

 private:
  std::string line_;
};

}  // namespace

TEST(FetchArg, KindsViewsAndWantedTypes) {
  // Worked views: 5000000000 has int32 view 5000000000 - 4294967296 = 705032704. 0xFFFFFFFF stays
  // T_INT with int32 -1 and int64 4294967295. "12.0" is refused where an INT is wanted even though
  // it is whole. "-3.9" has integer views of -3, cut toward zero.
  const FetchCase cases[] = {
      {"12", 0, T_INT, 0, T_INT, 12, 12},
      {"12.0", 0, T_INT, E_NOT_INTEGER, 0, 0, 0},
      {"12.7", 0, WANT_NUMBER, 0, T_FLOAT, 12, 12},
      {"-3.9", 0, WANT_NUMBER, 0, T_DOUBLE, -3, -3},  // "-" makes it an expression
      {"5000000000", 0, WANT_ANY, 0, T_INT64, 705032704, 5000000000},
      {"0x1F", 0, T_INT, 0, T_INT, 31, 31},
      {"0xFFFFFFFF", 0, WANT_NUMBER, 0, T_INT, -1, 4294967295},
      {"a,1+1", 1, T_INT, E_NOT_INTEGER, 0, 0, 0},
      {"a,1+1", 1, WANT_NUMBER, 0, T_DOUBLE, 2, 2},
      {"ch", 0, WANT_NUMBER, 0, T_CHAR, 65, 65},
      {"7", 0, WANT_WINDOW, 0, T_WINDOW, 7, 7},
      {"\"text\"", 0, T_STRING, 0, T_STRING, 0, 0},
      {"\"text\"", 0, WANT_NUMBER, E_NOT_NUMERIC, 0, 0, 0},
      {"\"text\"", 0, T_INT, E_NOT_INTEGER, 0, 0, 0},
      {"ch", 0, T_INT, E_NOT_INTEGER, 0, 0, 0},
      {"ch", 0, WANT_WINDOW, E_TYPE_MISMATCH, 0, 0, 0},
      {"1,2,3", 3, WANT_ANY, E_ARG_COUNT, 0, 0, 0},
      {"lbl", 0, WANT_ANY, E_SYNTAX, 0, 0, 0},
      {"#", 0, WANT_ANY, E_UNDEFINED_NAME, 0, 0, 0},
      {"?", 0, WANT_ANY, E_SYNTAX, 0, 0, 0},
      {"5/0", 0, WANT_ANY, E_DIVISION_BY_ZERO, 0, 0, 0},
  };
  FetchVantor vm;
  for (const FetchCase &c : cases) {
    ArgValue v;
    ArgValue *got = vm.Fetch(c.args, c.index, c.wanted, &v);
    EXPECT_EQ(vm.errorCode, c.code) << c.args;
    // Any error leaves FetchArg returning nullptr, and the views are not checked.
    if (c.code != 0) {
      EXPECT_EQ(got, nullptr) << c.args;
      continue;
    }
    ASSERT_EQ(got, &v) << c.args;
    EXPECT_EQ(v.type, c.type) << c.args;
    EXPECT_EQ(v.int32, c.int32) << c.args;
    EXPECT_EQ(v.int64, c.int64) << c.args;
  }
}

TEST(FetchArg, TextsFloatsAndMemory) {
  FetchVantor vm;
  ArgValue v;
  ASSERT_NE(vm.Fetch("\"say \"hi\"\"", 0, T_STRING, &v), nullptr);
  EXPECT_STREQ(v.text, "say \"hi\"");  // the content runs to the last quote
  ASSERT_NE(vm.Fetch("ch", 0, WANT_NUMBER, &v), nullptr);
  EXPECT_EQ(v.float64, 0);  // a CHAR has no float views
  EXPECT_EQ(v.char8, 65);
  ASSERT_NE(vm.Fetch("mem", 0, T_STRING, &v), nullptr);
  EXPECT_EQ(v.type, T_STRING);  // a MEMORY variable wanted as text: its block (none here)
  EXPECT_EQ(v.object, 0u);
  ASSERT_NE(vm.Fetch("\"a\" + \"b\"", 0, T_STRING, &v), nullptr);
  EXPECT_STREQ(v.text, "ab");
  ASSERT_NE(vm.Fetch("1.5", 0, WANT_NUMBER, &v), nullptr);
  // A real literal fills both float views.
  EXPECT_FLOAT_EQ(v.float32, 1.5f);
  EXPECT_DOUBLE_EQ(v.float64, 1.5);
}
