// Date and time against a fixed clock: the date and time texts, date pictures, the seconds
// counter and its midnight.
#include <cstring>

#include "interp/platform.h"
#include "statements/functions.h"
#include "tests/unit/functions_helpers.h"

TEST(DateAndTime, AgainstAFixedClock) {
  FunctionVantor vm;
  ExpectValues(vm, {
      {"DATE()", "03-05-2001"}, {"TIME()", "09:05:03"}, {"TIMER()", "32703"},
      {"DATE(\"yyyy\")", "2001"}, {"DATE(\"dd.MM.yy\")", "05.03.01"}, {"DATE(\"d/M/y\")", "5/3/01"},
      {"DATE(\"'Year' yyyy\")", "Year 2001"}, {"DATE(\"\")", ""},
      {"DATE(1, 2)", "error 56"}, {"DATE(5)", "error 14"}, {"TIME(1)", "error 56"},
      {"TIMER(1)", "error 56"},
  });
  FixedClock() = {315532799, 1979, 12, 31, 23, 59, 59, 1};
  EXPECT_EQ(vm.Value("DATE()"), "12-31-1979");  // the calendar year, not a two-digit window
  EXPECT_EQ(vm.Value("TIME()"), "23:59:59");
  EXPECT_EQ(vm.Value("TIMER()"), "86399");
  FixedClock().seconds = 315532800;  // midnight UTC
  EXPECT_EQ(vm.Value("TIMER()"), "0");
  FixedClock().seconds = 315532801;
  EXPECT_EQ(vm.Value("TIMER()"), "1");
  ResetFixedClock();
}

// The names of days and months; the system uses its own language, so only our reading.
TEST(DateAndTime, PictureNames) {
  char text[256];
  ASSERT_TRUE(FormatDatePicture("dddd, MMMM d ''yy (ddd MMM) gg", 2001, 3, 5, 1, text, sizeof text));
  EXPECT_STREQ(text, "Monday, March 5 01 (Mon Mar) A.D.");
  EXPECT_FALSE(FormatDatePicture("yyyy", 2001, 3, 5, 1, text, 4));  // no room: refused
  EXPECT_FALSE(FormatDatePicture(nullptr, 2001, 3, 5, 1, text, sizeof text));
}

// Our reading of date pictures gives the digits the system gives (the same test runs against
// the Windows date formatter under Wine).
TEST(DateAndTime, PictureDigitsAgreeWithTheSystem) {
  const char *pictures[] = {"yyyy", "yy", "y", "MM", "M", "dd", "d", "dd-MM-yyyy", "d.M.yy",
                            "'day' d", "yyyyMMdd", "M/d/yyyy 'it''s'"};
  const int dates[][4] = {{2001, 3, 5, 1}, {1999, 12, 31, 5}, {2024, 2, 29, 4}, {2009, 10, 1, 4}};
  for (const char *picture : pictures) {
    for (const auto &d : dates) {
      char ours[256], system[256];
      ASSERT_TRUE(FormatDatePicture(picture, d[0], d[1], d[2], d[3], ours, sizeof ours));
      ASSERT_TRUE(platform::FormatDate(picture, d[0], d[1], d[2], d[3], system, sizeof system));
      EXPECT_STREQ(ours, system) << picture << " " << d[0];
    }
  }
}
