// The readers of an expression's tokens, which the evaluator and the kept forms of expressions
// share: tokens, number literals, names and the group taken next.
#include "interp/expression_tokens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interp/constants.h"

using namespace evaluator;

namespace {

TEST(ExpressionTokens, ConstantAndFunctionTokens) {
  struct Case {
    std::string bytes;
    int constant;   // TokenConstant, -1: refused
    int opcode;     // TokenOpcode, -1: refused
    int unbounded;  // TokenOpcodeUnbounded, -1: refused
  };
  const Case cases[] = {
      {"\xFE\xE0\xE0", 0, 0, 0},
      {"\xFE\xE0\xEF", 15, 15, 15},
      {"\xFE\xE1\xE0", 16, 16, 16},
      {"\xFE\xEF\xEF", 255, 255, 255},
      {"\xFE\xF0\xE0", 256, -1, 256},  // a first byte past 0xEF
      {"\xFE\xDF\xE0", -1, -1, -1},    // below 0xE0
      {"\xFE\xE0\xDF", -1, -1, -1},
      {"\xFE\xE1\xF3", -1, -1, 19},  // a second byte past 0xEF: or-ed in
      {"\xFE\xE0", -1, -1, -1},      // cut short
      {"\xFE", -1, -1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(TokenConstant(c.bytes.c_str()), c.constant);
    EXPECT_EQ(TokenOpcode(c.bytes.c_str()), c.opcode);
    EXPECT_EQ(TokenOpcodeUnbounded(c.bytes.c_str()), c.unbounded);
  }
  // the last entry of the table is taken, one past it is not
  auto token = [](int index) {
    return std::string{'\xFE', static_cast<char>(0xE0 + (index >> 4)),
                       static_cast<char>(0xE0 + (index & 15))};
  };
  EXPECT_EQ(TokenConstant(token(kConstantCount - 1).c_str()), kConstantCount - 1);
  EXPECT_EQ(TokenConstant(token(kConstantCount).c_str()), -1);
  // the lead byte and the entry both count
  EXPECT_TRUE(StartsWithConstant(token(EV_WINDOW).c_str(), EV_WINDOW));
  EXPECT_FALSE(StartsWithConstant(token(EV_WINDOW + 1).c_str(), EV_WINDOW));
  EXPECT_FALSE(StartsWithConstant(("\xFF" + token(EV_WINDOW).substr(1)).c_str(), EV_WINDOW));
}

// The token text the engine writes reads back as its opcode, for every opcode the token holds.
TEST(ExpressionTokens, OpcodeTokenTextReadsBack) {
  EXPECT_STREQ(OpcodeTokenText(0xDA).bytes, "\xFF\xED\xEA");
  for (int opcode = 0; opcode < 256; ++opcode) {
    SCOPED_TRACE(opcode);
    TokenText t = OpcodeTokenText(opcode);
    EXPECT_EQ(strlen(t.bytes), static_cast<size_t>(kTokenLength));
    EXPECT_EQ(TokenOpcode(t.bytes), opcode);
  }
}

TEST(ExpressionTokens, NumberLiterals) {
  struct Case {
    std::string text;
    bool number;
    double value;
    size_t length;  // bytes read
  };
  const Case cases[] = {
      {"12+3", true, 12, 2},  {"1.5e2)", true, 150, 5}, {".25", true, 0.25, 3},
      {"0x1F,", true, 31, 4}, {"&H1f ", true, 31, 4},   {"&", false, 0, 0},
      {"x1", false, 0, 0},    {"-1", false, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    char *p = &text[0];
    double value = -1;
    EXPECT_EQ(ReadNumber(&p, &value), c.number);
    EXPECT_EQ(static_cast<size_t>(p - text.c_str()), c.length);
    if (c.number) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST(ExpressionTokens, Names) {
  struct Case {
    std::string text;
    std::string name;  // without the blanks before the byte that ends it
    char next;
    bool plain;
  };
  const Case cases[] = {
      {"abc+1", "abc", '+', true},
      {"abc  )", "abc", ')', true},
      {"a[i+1, j]*2", "a[i+1, j]", '*', true},
      {"a[b[i]-1] ", "a[b[i]-1]", '\0', true},
      {"a[r.x]", "a[r.x]", '\0', false},  // a member as an index
      {"r.x<2", "r.x", '<', true},
      {"a[\"]\"]", "a[\"]\"]", '\0', false},  // a quote: its bracket is not counted
      {"a[f(1)]", "a[f(1)]", '\0', false},
      {"name\x04\x01", "name", '\x04', true},  // a placeholder after it: a call
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    NameSpan name;
    ASSERT_TRUE(ReadName(&text[0], &name));
    EXPECT_EQ(std::string(name.start, name.end), c.name);
    EXPECT_EQ(*name.next, c.next);
    EXPECT_EQ(name.plain, c.plain);
  }
  std::string cut = "\xFF\xE0";
  NameSpan name;
  EXPECT_FALSE(ReadName(&cut[0], &name));
}

TEST(ExpressionTokens, InnermostGroup) {
  struct Case {
    std::string text;
    int open;  // -1: none
  };
  const Case cases[] = {
      {"1+2", -1},      {"(1+2)*(3)", 6}, {"((1)+2)", 1},        {"a[(1)]+2", -1},
      {"\"(\"+(1)", 4}, {"(a[(1)])", 0},  {"f(\"x)\", (2))", 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    char *open = InnermostGroup(&text[0]);
    EXPECT_EQ(open == nullptr ? -1 : static_cast<int>(open - text.c_str()), c.open);
  }
}

}  // namespace
