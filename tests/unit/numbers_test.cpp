// Numbers passed as arguments of calls inside expressions: integers as "%d" writes them, the
// rest with 16 decimals.
#include <gtest/gtest.h>

#include <cstdint>

#include "interp/numbers.h"

TEST(Numbers, ArgumentTextOfANumber) {
  const struct {
    double value;
    const char *text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {7.0, "7"},
      {-7.0, "-7"},
      {1000003.0, "1000003"},
      {2147483647.0, "2147483647"},
      {-2147483648.0, "-2147483648"},
      {2147483648.0, "2147483648.0000000000000000"},
      {2.5, "2.5000000000000000"},
      {-0.001, "-0.0010000000000000"},
  };
  for (const auto &c : cases) {
    char buffer[256];
    FormatNumberArgument(c.value, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text) << c.value;
  }
  char small[4];
  FormatNumberArgument(-12345.0, small, sizeof small);
  EXPECT_STREQ(small, "-12");  // cut at the buffer, always terminated
}
