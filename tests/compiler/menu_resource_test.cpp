// Menu resources from files of item strings: the template bytes, nesting, and refused lines.
#include "tools/vantorc/menu_resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void Word(std::vector<uint8_t> *b, uint16_t v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}

void Text(std::vector<uint8_t> *b, const std::string &s) {
  for (unsigned char c : s) Word(b, c);
  Word(b, 0);
}

}  // namespace

TEST(MenuResource, BarWithNestingAndSeparators) {
  std::vector<uint8_t> expected;
  Word(&expected, 0);     // version
  Word(&expected, 0);     // offset
  Word(&expected, 0x10);  // File: a pop-up, not the last of the bar
  Text(&expected, "&File");
  Word(&expected, 0);  // Open
  Word(&expected, 2025);
  Text(&expected, "&Open");
  Word(&expected, 0x10);  // More: a sub-menu
  Text(&expected, "More");
  Word(&expected, 0x80 | 8);  // Deep: checked, the end of More
  Word(&expected, 2030);
  Text(&expected, "Deep");
  Word(&expected, 0x800);  // a separator back in File
  Word(&expected, 2024);
  Text(&expected, "");
  Word(&expected, 0x80);  // Exit ends File
  Word(&expected, 2026);
  Text(&expected, "E&xit");
  Word(&expected, 0x90);  // Help ends the bar
  Text(&expected, "&Help");
  Word(&expected, 0x80 | 1);  // About, greyed, ends Help
  Word(&expected, 2027);
  Text(&expected, "&About");

  const char *source =
      "' the program's menu\r\n"
      "T,&File,0,0\r\nI,&Open,0,1\r\nS,More,0,0\r\nI,Deep,8,6\r\n^I,-,0,0\r\nI,E&xit,0,2\r\n\r\n"
      "T,&Help,0,0\r\nI,&About,0x1,3\r\n";
  std::vector<uint8_t> resource;
  std::string error;
  ASSERT_TRUE(BuildMenuResource(source, &resource, &error)) << error;
  EXPECT_EQ(resource, expected);
}

// Item texts are Windows-1252, as the program's: the template holds their UTF-16 units.
TEST(MenuResource, TextsInTheProgramsCodePage) {
  std::vector<uint8_t> expected;
  Word(&expected, 0);
  Word(&expected, 0);
  Word(&expected, 0x90);  // the only pop-up, the end of the bar
  for (uint16_t unit : {0x20AC, 0x0178, 0x00E9, 0x0081, 0}) Word(&expected, unit);
  Word(&expected, 0x80);
  Word(&expected, 2025);
  for (uint16_t unit : {0x2026, 0x00FF, 0}) Word(&expected, unit);
  std::vector<uint8_t> resource;
  std::string error;
  ASSERT_TRUE(BuildMenuResource("T,\x80\x9F\xE9\x81,0,0\nI,\x85\xFF,0,1\n", &resource, &error))
      << error;
  EXPECT_EQ(resource, expected);
}

TEST(MenuResource, LinesThatAreNoItemStrings) {
  struct Case {
    const char *text;
    const char *error;
  };
  const Case cases[] = {
      {"T,&File,0,0\nt,&Edit,0,0\n", "line 2: not a menu item string: t,&Edit,0,0"},
      {"T,&File,0\n", "line 1: not a menu item string: T,&File,0"},
      {"T,A,0,0\nI,B,(x),1\n", "line 2: flags and ids of a menu resource are numbers"},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> resource;
    std::string error;
    EXPECT_FALSE(BuildMenuResource(c.text, &resource, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}
