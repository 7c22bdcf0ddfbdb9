// USING: pictures with widths, decimals, separators, justification, leading zeros and texts;
// rounding, fields that overflow their width, values that run out, results that would not fit.
#include <cstring>

#include "tests/unit/functions_helpers.h"

TEST(Using, Pictures) {
  FunctionVantor vm({"DEFINE big:INT64", "big = 3000000000", "DEFINE u:UINT64", "u = -1",
                     "DEFINE n:INT", "n = -1234567", "DEFINE bad, low:DOUBLE",
                     "bad = SQRT(-1)", "low = LOG(0)"});
  ExpectValues(vm, {
      {"USING(\"###.##\", 3.14159)", "  3.14"}, {"USING(\"#,###\", 1234567)", "1,234,567"},
      {"USING(\"0####\", 42)", "0042"}, {"USING(\"-###\", 7)", "7  "}, {"USING(\"###\", 7)", "  7"},
      {"USING(\"& has ## items\", \"abc\", 5)", "abc has  5 items"}, {"USING(\"##\", 2.7)", " 2"},
      {"USING(\"##\", -2.7)", "-2"}, {"USING(\"##\", 123456)", "123456"},
      {"USING(\"#.##\", 2.675)", "2.67"}, {"USING(\"#.#\", 0.25)", "0.2"},
      {"USING(\"#.#\", 0.35)", "0.3"}, {"USING(\"##.#\", 9.96)", "10.0"},
      {"USING(\"#.#\", 99.99)", "100.0"}, {"USING(\"0##.##\", 3.14159)", "03.14"},
      {"USING(\"#,###.##\", 1234567.891)", "1,234,567.89"}, {"USING(\"#,###\", n)", "-1,234,567"},
      {"USING(\"#,#######\", 1234)", "    1,234"}, {"USING(\"-#,#####\", 1234)", "1,234  "},
      {"USING(\"#,###\", 123)", " 123"}, {"USING(\"#####\", big)", "3000000000"},
      {"USING(\"#,###\", big)", "3,000,000,000"}, {"USING(\"###\", u)", "18446744073709551615"},
      {"USING(\"0###\", big)", "3000000000"}, {"USING(\"Total: ###!\", 5)", "Total:   5!"},
      {"USING(\"x-y ##\", 5)", "xy 5 "},  // a "-" is always the left flag
      {"USING(\"## and ##\", 1, 2)", " 1 and  2"}, {"USING(\"& &\", \"a\", \"b\")", "a b"},
      {"USING(\"##.#\", bad)", " nan"}, {"USING(\"-##.##\", low)", "-inf "},
      {"USING(\"##\", 1, 2)", " 1"},  // values left over are ignored
      {"USING(\"##.##\", \"a\")", "error 19"}, {"USING(\"## ##\", 1)", "error 56"},
      {"USING(\"&\", 5)", "error 14"}, {"USING(\"##\")", "error 56"}, {"USING(5, 5)", "error 14"},
  });
}

// A field of 65535 positions and two texts of 65535 characters: the result is cut at the
// 65535 characters of SYSTEM_STRING0.
TEST(Using, OverlongResultsAreCut) {
  FunctionVantor vm({"DEFINE p[70000]:ISTRING", "p = STRING(65535, \"#\")", "DEFINE amp:STRING",
                     "amp = \"&&\""});
  for (const char *expression : {"USING(p, 1)", "USING(amp, p, p)", "USING(p, 1.5)"}) {
    vm.Value(expression);
    EXPECT_EQ(vm.errorCode, 0) << expression;
    EXPECT_EQ(strlen(reinterpret_cast<const char *>(vm.resultString->data)), 65535u) << expression;
  }
}
