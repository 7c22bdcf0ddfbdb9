// The run loop: dispatch, the end statement, error stops and the error report.
#include <gtest/gtest.h>

#include "tests/unit/test_vantor.h"

namespace {

// Op gives OP_END's three-byte token, so statement lines here are written directly in image form
// and never pass through the compiler.
const std::string kEnd = Op(OP_END);

// The tests compare whole reports, so this must match FormatErrorReport exactly: the one-based
// source line and then the numeric error code.
std::string Report(int line, int code) {
  return "An error has occured\nLine number: " + std::to_string(line) +
         "\nPlease contact the program vendor\n" + std::to_string(code);
}

}  // namespace

TEST(Run, EndStopsQuietly) {
  // currentLine ends at 1, so the run stopped before the PRINT line on the second line could
  // execute.
  TestVantor vm(kEnd + "\r\n" + Op(OP_PRINT) + " 1\r\n");
  EXPECT_TRUE(vm.InitAndRun());
  EXPECT_EQ(vm.reports, 0);
  EXPECT_EQ(vm.currentLine, 1u);  // the line after the end statement never ran
}

TEST(Run, ErrorInThirdSourceLineCountsCommentLines) {
  TestVantor vm("' first\r\n; second\r\n" + kEnd + " 1\r\n" + kEnd + "\r\n");
  EXPECT_FALSE(vm.InitAndRun());
  EXPECT_EQ(vm.reports, 1);
  EXPECT_EQ(vm.report, Report(3, E_SYNTAX));
  EXPECT_EQ(vm.CurrentSourceLine(), 2u);
}

TEST(Run, LastLinePassedEndsWithoutReport) {
  // There is no END here: the run walks off the last of the four lines, ends without a report, and
  // currentLine equals the line count, 4.
  TestVantor vm(Op(7) + "\r\n" + Op(218) + "\r\n" + Op(35) + "\r\n" + Op(247) + "\r\n");
  EXPECT_TRUE(vm.InitAndRun());
  EXPECT_EQ(vm.reports, 0);
  EXPECT_EQ(vm.currentLine, 4u);
}

TEST(Run, OnlyCommentsAndBlankLines) {
  // Comment-only and whitespace-only lines produce no statement lines, so lineCount is 0 and the
  // empty run succeeds.
  TestVantor vm("' a\r\n\r\n; b\r\n   \r\n");
  EXPECT_TRUE(vm.InitAndRun());
  EXPECT_EQ(vm.reports, 0);
  EXPECT_EQ(vm.lineCount, 0u);
}

// Opcodes beyond the table have no statement: they stop the program.
TEST(Run, StatementsThatCannotRunStopWithAnError) {
  for (int opcode : {249, 250, 255}) {
    TestVantor vm("\r\n" + Op(opcode) + " 1\r\n" + kEnd + "\r\n");
    EXPECT_FALSE(vm.InitAndRun()) << opcode;
    EXPECT_EQ(vm.report, Report(2, E_SYNTAX)) << opcode;
  }
}

TEST(Run, ParseErrorsAndUnknownWordsStopTheRun) {
  // An unclosed parenthesis gives E_UNBALANCED rather than E_SYNTAX.
  TestVantor unbalanced(kEnd + " (1\r\n");
  EXPECT_FALSE(unbalanced.InitAndRun());
  EXPECT_EQ(unbalanced.report, Report(1, E_UNBALANCED));

  TestVantor unknown("\r\nNoSuchRoutine 1, 2\r\n");
  EXPECT_FALSE(unknown.InitAndRun());
  EXPECT_EQ(unknown.report, Report(2, E_SYNTAX));
}

TEST(Run, SharedSourceLineOfJoinedLines) {
  TestVantor vm(Op(7) + "\n" + kEnd + " 1\r\n");
  EXPECT_FALSE(vm.InitAndRun());
  EXPECT_EQ(vm.report, Report(1, E_SYNTAX));
}

TEST(Run, CurrentSourceLineWithoutTable) {
  TestVantor vm("");
  EXPECT_EQ(vm.CurrentSourceLine(), 0u);
  vm.errorCode = E_OUT_OF_RANGE;
  vm.ReportError();
  EXPECT_EQ(vm.report, Report(1, 7));
}

TEST(Run, RunWithoutInitDoesNothing) {
  TestVantor vm(kEnd + " 1\r\n");
  // Without Init, Run returns false and makes no report.
  EXPECT_FALSE(vm.Run(0, 0));
  EXPECT_EQ(vm.reports, 0);
}

// Init may be called again: the previous run state is released first.
TEST(Run, InitAgainRunsAgain) {
  TestVantor vm(Op(7) + "\r\n" + Op(7) + "\r\n");
  ASSERT_TRUE(vm.InitAndRun());
  // A second Init resets lineCount to 0, allocates a new statement record and puts
  // decimalPrecision back to 2.
  ASSERT_TRUE(vm.Init());
  EXPECT_EQ(vm.lineCount, 0u);
  EXPECT_NE(vm.statement, nullptr);
  EXPECT_EQ(vm.decimalPrecision, 2);
}

TEST(Run, StatementRecords) {
  TestVantor vm("");
  // NewStatement(3) places three argument slots kArgSlotSize apart and ends args with a null
  // pointer; FreeStatement also accepts nullptr.
  Statement *st = vm.NewStatement(3);
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->args[1] - st->args[0], kArgSlotSize);
  EXPECT_EQ(st->args[2] - st->args[1], kArgSlotSize);
  EXPECT_EQ(st->args[3], nullptr);
  vm.FreeStatement(st);
  vm.FreeStatement(nullptr);
}
