// The menu item strings: what each field of a string reads as, and the malformed ones.
#include "interp/menu_items.h"

#include <gtest/gtest.h>

// Each case lists the fields ScanMenuItem is expected to fill for one item string: a leading "^"
// sets up, then come the kind letter, the text, the flags and the id.
TEST(MenuItems, FieldsOfWellFormedStrings) {
  struct Case {
    const char *item;
    bool up;
    char kind;
    const char *text;
    bool separator;
    const char *flags;
    bool flagsExpression;
    bool hasId;
    const char *id;
    bool idExpression;
  };
  // A flags field in parentheses, or one starting with byte 0xFE, counts as an expression. The id
  // "k * 2" keeps only "k". A quote after the flags ends the item with no id, and "-" alone marks
  // a separator.
  const Case cases[] = {
      {"T,&File,0,0", false, 'T', "&File", false, "0", false, true, "0", false},
      {"I,&Open\tCtrl+O,0,1", false, 'I', "&Open\tCtrl+O", false, "0", false, true, "1", false},
      {"I,-,0,0", false, 'I', "-", true, "0", false, true, "0", false},
      {"^I,Y,0x8,0x10", true, 'I', "Y", false, "0x8", false, true, "0x10", false},
      {"S,Sub,(a+1),k * 2", false, 'S', "Sub", false, "(a+1)", true, true, "k", true},
      {"I,,0,1", false, 'I', "", false, "0", false, true, "1", false},
      {"I,Quoted,1\"", false, 'I', "Quoted", false, "1", false, false, "", false},
      {"I,Const,\xFE\x01,5", false, 'I', "Const", false, "\xFE\x01", true, true, "5", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.item);
    MenuItemText m;
    ASSERT_TRUE(ScanMenuItem(c.item, &m));
    EXPECT_EQ(m.up, c.up);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.separator, c.separator);
    EXPECT_EQ(m.flags, c.flags);
    EXPECT_EQ(m.flagsExpression, c.flagsExpression);
    EXPECT_EQ(m.hasId, c.hasId);
    EXPECT_EQ(m.id, c.id);
    EXPECT_EQ(m.idExpression, c.idExpression);
  }
}

// These are refused: a kind letter in lower case or not in the set, a second "^", and too few
// fields. "I,Text,12" fails where "I,Quoted,1\"" passed, because here no quote ends the item after
// its flags.
TEST(MenuItems, MalformedStringsAreRefused) {
  for (const char *item : {"", "T", "T,", "t,&File,0,0", "X,a,0,0", "^^I,a,0,0", "T,NoComma",
                           "T,&File,0", "I,Text,12"}) {
    MenuItemText m;
    EXPECT_FALSE(ScanMenuItem(item, &m)) << item;
  }
}
