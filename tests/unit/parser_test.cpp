// The line parser: statement lines, assignments and calls of routines by name.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/unit/test_vantor.h"

namespace {

// An interpreter that knows the routines Draw and the external routine Beep.
class ParseVantor : public TestVantor {
 public:
  // Init runs before any Parse; the call tests below depend on the state it leaves, since clearing
  // ready afterwards makes call parsing fail.
  ParseVantor() : TestVantor("") {
    Init();
  }
  // Exact, case-sensitive names decide the target; anything else is kNone, which ParseLine rejects
  // with E_SYNTAX.
  LabelKind FindCallTarget(const char *name) override {
    if (strcmp(name, "Draw") == 0) return LabelKind::kRoutine;
    if (strcmp(name, "Beep") == 0) return LabelKind::kExternal;
    return LabelKind::kNone;
  }
  // Parses a copy of line into statement; the copy stays alive for the statement's pointers.
  bool Parse(const std::string &line) {
    buffer_.assign(line.begin(), line.end());
    // ParseLine reads a NUL-terminated string, so the terminator is appended to the copy.
    buffer_.push_back('\0');
    // Cleared so that a code left by an earlier case cannot satisfy a later failure check.
    errorCode = E_NONE;
    return ParseLine(statement, buffer_.data());
  }
  std::vector<std::string> Args() const {
    return std::vector<std::string>(statement->args, statement->args + statement->count);
  }
  std::vector<int> Kinds() const {
    return std::vector<int>(statement->kinds, statement->kinds + statement->count);
  }

 private:
  std::vector<char> buffer_;
};

struct SplitCase {
  std::string text;  // argument text after the opcode token
  std::vector<std::string> args;
  std::vector<int> kinds;
};

}  // namespace

// Kinds seen here: 0 for a number literal, 1 for a string literal, 2 for a name (indexed or with
// #), 3 for other expressions, 4 for the empty argument after a trailing comma. Commas inside
// brackets, parentheses or quotes do not split, and a blank after a comma stays in the next
// argument (" Y"). A leading minus makes "-5" an expression. A list wrapped whole in parentheses
// loses them, and the closing one leaves a trailing space ("2 ").
TEST(ParseLine, SplitsArgumentsAndDecidesKinds) {
  const SplitCase cases[] = {
      {"X,Y", {"X", "Y"}, {2, 2}},
      {"X, Y", {"X", " Y"}, {2, 2}},
      {"A[1,2],B", {"A[1,2]", "B"}, {2, 2}},
      {"F(1,2),3", {"F(1,2)", "3"}, {3, 0}},
      {"\"a,b\",c", {"\"a,b\"", "c"}, {1, 2}},
      {"-5", {"-5"}, {3}},
      {"5", {"5"}, {0}},
      {"1.5", {"1.5"}, {0}},
      {"a", {"a"}, {2}},
      {"a+1", {"a+1"}, {3}},
      {"a[i+1]", {"a[i+1]"}, {2}},
      {"\"hi\"", {"\"hi\""}, {1}},
      {"\"hi\" + y", {"\"hi\" + y"}, {3}},
      {"\"a+b\"", {"\"a+b\""}, {1}},
      {"#p", {"#p"}, {2}},
      {"\xFE\xE1\xE7", {"\xFE\xE1\xE7"}, {3}},
      {"\xFF\xE4\xE1(s)", {"\xFF\xE4\xE1(s)"}, {3}},
      {"\xFF\xE4\xE1", {"\xFF\xE4\xE1"}, {2}},
      {"x,", {"x", ""}, {2, 4}},
      // an argument list in parentheses splits like one without them
      {"(1,2)", {"1", "2 "}, {0, 0}},
      {"((a+1),b)", {"(a+1)", "b "}, {3, 2}},
      // a parenthesised first argument stays whole
      {"(x + 1) * 2,y", {"(x + 1) * 2", "y"}, {3, 2}},
      {"(x)", {"(x)"}, {3}},
  };
  ParseVantor vm;
  for (const SplitCase &c : cases) {
    // Op(0) supplies the opcode token, so every case must parse as opcode 0.
    ASSERT_TRUE(vm.Parse(Op(0) + " " + c.text)) << c.text;
    EXPECT_EQ(vm.statement->opcode, 0);
    EXPECT_EQ(vm.Args(), c.args) << c.text;
    EXPECT_EQ(vm.Kinds(), c.kinds) << c.text;
  }
}

TEST(ParseLine, OpcodeAndRawText) {
  ParseVantor vm;
  // Blanks and tabs after the token are skipped before rawText starts, and a plain statement line
  // carries no result kind.
  ASSERT_TRUE(vm.Parse(Op(120) + " \t Name,1"));
  EXPECT_EQ(vm.statement->opcode, 120);
  EXPECT_STREQ(vm.statement->rawText, "Name,1");
  EXPECT_EQ(vm.statement->resultKind, kResultNone);
  // Opcode 255 has no name row yet still parses, with no arguments.
  ASSERT_TRUE(vm.Parse(Op(255)));
  EXPECT_EQ(vm.statement->opcode, 255);
  EXPECT_EQ(vm.statement->count, 0);
}

// IF and CASE keep their parentheses: (a, b) is one expression there.
TEST(ParseLine, ConditionsKeepTheirParentheses) {
  ParseVantor vm;
  for (int opcode : {6, 42}) {
    ASSERT_TRUE(vm.Parse(Op(opcode) + " (1,2)"));
    // The same text after opcode 0 splits into "1" and "2 " instead.
    EXPECT_EQ(vm.Args(), std::vector<std::string>{"(1,2)"});
  }
}

TEST(ParseLine, UnbalancedParenthesesAreError18) {
  ParseVantor vm;
  // Each text has more parentheses of one kind than the other, either in its only argument or in a
  // later one.
  for (const char *text : {"(a", "f(a,b", "a)", "x,(((1))"}) {
    EXPECT_FALSE(vm.Parse(Op(0) + " " + text)) << text;
    EXPECT_EQ(vm.errorCode, E_UNBALANCED) << text;
  }
  // quotes and brackets are not checked here
  EXPECT_TRUE(vm.Parse(Op(0) + " \"(\",a[1"));
}

TEST(ParseLine, TheTwentySixthArgumentAndTheRestAreIgnored) {
  ParseVantor vm;
  std::string text;
  // Builds the text "1,2,...,30".
  for (int i = 1; i <= 30; ++i) text += (i > 1 ? "," : "") + std::to_string(i);
  ASSERT_TRUE(vm.Parse(Op(0) + " " + text));
  // The count stops at kMaxArgs and the last kept argument is "25", so arguments past the 25th are
  // dropped without an error.
  EXPECT_EQ(vm.statement->count, kMaxArgs);
  EXPECT_EQ(vm.Args().back(), "25");
}

TEST(ParseLine, OverlongArgumentIsCutAtItsSlot) {
  ParseVantor vm;
  std::string longName(300, 'a');
  // 300 letters then "+1": the slot keeps only the first 255 letters, yet the kind is decided from
  // the whole text.
  ASSERT_TRUE(vm.Parse(Op(0) + " " + longName + "+1,b"));
  ASSERT_EQ(vm.statement->count, 2);
  EXPECT_EQ(vm.Args()[0], std::string(255, 'a'));
  EXPECT_EQ(vm.Kinds()[0], KIND_EXPRESSION);  // still scanned to its end
  EXPECT_EQ(vm.Args()[1], "b");
}

TEST(ParseLine, DamagedTokenIsASyntaxError) {
  ParseVantor vm;
  // The bytes of each line form no valid opcode token, so every line is rejected with E_SYNTAX.
  for (const char *line : {"\xFF", "\xFF\xE1", "\xFF\x41\xE1", "\xFF\xE1\xF0"}) {
    EXPECT_FALSE(vm.Parse(line));
    EXPECT_EQ(vm.errorCode, E_SYNTAX);
  }
}

// A line with no opcode token becomes OP_ASSIGN, split at its first '=', with target and value
// trimmed of surrounding blanks. The cases show how the value's kind is chosen: "-5" and "(1)" are
// expressions while ".5" is a number, a string followed by '+' is an expression but followed by
// '-' stays a string, and "?q" or an empty value gets 4.
TEST(ParseLine, AssignmentTargetValueAndKind) {
  struct Case {
    const char *line;
    const char *target;
    const char *value;
    int kind;
  };
  const Case cases[] = {
      {"x = 5", "x", "5", 0},
      {"  total\t =  a + b  \t", "total", "a + b", 3},
      {"x=-5", "x", "-5", 3},
      {"x=.5", "x", ".5", 0},
      {"x=a", "x", "a", 2},
      {"x=abc", "x", "abc", 2},
      {"x=a+1", "x", "a+1", 3},
      {"x=a[i+1]", "x", "a[i+1]", 2},
      {"x=a[1]+b", "x", "a[1]+b", 3},
      {"s=\"hi\"", "s", "\"hi\"", 1},
      {"s=\"a=b\"", "s", "\"a=b\"", 1},
      {"s=\"hi\" + t", "s", "\"hi\" + t", 3},
      {"s=\"hi\" - t", "s", "\"hi\" - t", 1},
      {"x=(1)", "x", "(1)", 3},
      {"x=\xFE\xE1\xE7", "x", "\xFE\xE1\xE7", 3},
      {"x=\xFF\xE4\xE1(s)", "x", "\xFF\xE4\xE1(s)", 3},
      {"a[2]=#q", "a[2]", "#q", 2},  // a pointer's target, a name as in ASSIGN a[2], #q
      {"a=?q", "a", "?q", 4},
      {"x=", "x", "", 4},
  };
  ParseVantor vm;
  for (const Case &c : cases) {
    ASSERT_TRUE(vm.Parse(c.line)) << c.line;
    EXPECT_EQ(vm.statement->opcode, OP_ASSIGN);
    ASSERT_EQ(vm.statement->count, 2);
    EXPECT_STREQ(vm.statement->args[0], c.target) << c.line;
    EXPECT_STREQ(vm.statement->args[1], c.value) << c.line;
    // Only the value's kind is checked, not the target's.
    EXPECT_EQ(vm.statement->kinds[1], c.kind) << c.line;
  }
}

// A known routine name becomes CALL (44) or CALL_EXTERNAL (120), with the name as first argument.
// Parentheses right after the name act as the argument list and are dropped, leaving a trailing
// space ("b "), and empty ones vanish; with a blank before them, "(a, b)" is one argument instead.
TEST(ParseLine, CallByNameBecomesACallStatement) {
  struct Case {
    const char *line;
    int opcode;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"Draw a,b", 44, {"Draw", "a", "b"}},
      {"Draw(a,b)", 44, {"Draw", "a", "b "}},
      {"Draw", 44, {"Draw"}},
      {"Draw()", 44, {"Draw"}},
      {"Draw ( )", 44, {"Draw"}},
      {"Draw (a, b)", 44, {"Draw", "(a, b)"}},  // one argument: the expression (a, b)
      {"Draw\"hi\"", 44, {"Draw", "\"hi\""}},
      {"Beep 440", 120, {"Beep", "440"}},
  };
  ParseVantor vm;
  for (const Case &c : cases) {
    ASSERT_TRUE(vm.Parse(c.line)) << c.line;
    EXPECT_EQ(vm.statement->opcode, c.opcode) << c.line;
    EXPECT_EQ(vm.Args(), c.args) << c.line;
  }
}

TEST(ParseLine, CallByNameFailures) {
  ParseVantor vm;
  EXPECT_FALSE(vm.Parse("Unknown a"));
  EXPECT_EQ(vm.errorCode, E_SYNTAX);
  // the rebuilt line would not fit its 255-byte buffer
  EXPECT_FALSE(vm.Parse("Draw " + std::string(260, 'x')));
  EXPECT_EQ(vm.errorCode, E_SYNTAX);
  EXPECT_TRUE(vm.Parse("Draw " + std::string(240, 'x')));
  // while labels are collected no call can be parsed
  vm.ready = 0;
  // Fails with E_SYNTAX even though Draw is a known routine.
  EXPECT_FALSE(vm.Parse("Draw a"));
  EXPECT_EQ(vm.errorCode, E_SYNTAX);
}
