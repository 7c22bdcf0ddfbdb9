// The compiler's warnings: what each faulty program gives, and that no shipped program gives any
// it does not announce with an "' expect warning:" comment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vantorc/compiler.h"
#include "tools/vantorc/file_io.h"

namespace {

// A source and the text Joined makes of its warnings.
struct WarningCase {
  const char *source;
  const char *warning;  // "line:col: message"; "" for none
};

// Puts each warning in the form "line:col: message", separating them with newlines and adding none
// at the end; no warnings give "", matching the cases that expect none.
std::string Joined(const std::vector<CompileError> &warnings) {
  std::string out;
  for (const CompileError &w : warnings) {
    out += (out.empty() ? "" : "\n") + std::to_string(w.line) + ":" + std::to_string(w.column) +
           ": " + w.message;
  }
  return out;
}

TEST(Warnings, EachFaultGivesItsWarning) {
  const WarningCase cases[] = {
      // argument counts, of statements and of functions in expressions
      {"LOCATE 1", "1:1: LOCATE takes 2 arguments, not 1"},
      {"x = MID(\"abc\")", "1:5: MID takes 2 to 3 arguments, not 1"},
      {"x = LEN(\"a\", \"b\")", "1:5: LEN takes 1 argument, not 2"},
      {"CLS 1", "1:1: CLS takes 0 arguments, not 1"},
      {"IF 1 THEN LOCATE 1", "1:11: LOCATE takes 2 arguments, not 1"},
      {"OPEN_FILE f", "1:1: OPEN_FILE takes 3 arguments, not 1"},
      {"READ f", "1:1: READ takes 2 or more arguments, not 1"},
      {"x = INKEY()", ""},
      {"PRINT \"LEN(a, b)\"", ""},
      // jumps and calls
      {"GOTO Nowhere", "1:6: GOTO to 'Nowhere', a label the program does not define"},
      {"CALL Nowhere,1", "1:6: CALL to 'Nowhere', a label the program does not define"},
      // names one or two letters away from a defined one
      {"GOTO Finsh\nFinish:", "1:6: GOTO to 'Finsh', a label the program does not define (did you mean Finish?)"},
      {"GOTO fnish\nFinish:\nFinal:", "1:6: GOTO to 'fnish', a label the program does not define (did you mean Finish?)"},
      {"CALL Sumary\nSummary:\nRETURN", "1:6: CALL to 'Sumary', a label the program does not define (did you mean Summary?)"},
      {"x = Sqaure(2)\nSquare:\nRETURN 4", "1:5: 'Sqaure' is neither a statement, a routine nor a variable (did you mean Square?)"},
      {"DEFINE total:INT\ntotl", "2:1: 'totl' is neither a statement, a routine nor a variable (did you mean total?)"},
      {"GOTO Far\nFinish:", "1:6: GOTO to 'Far', a label the program does not define"},
      {"GOTO ab\naa:\nbb:", "1:6: GOTO to 'ab', a label the program does not define"},
      {"GOTO Done\nDone:", ""},
      {"GOTO $target", ""},
      {"LABEL Start\nGOTO start", ""},
      // words that are nothing
      {"PRNT \"x\"", "1:1: 'PRNT' is neither a statement, a routine nor a variable (did you mean PRINT?)"},
      {"x = Sqaure(2)", "1:5: 'Sqaure' is neither a statement, a routine nor a variable"},
      {"Show 1\nShow:\nRETURN", ""},
      {"DECLARE \"user32.dll\", Beep|MessageBeep(kind:INT), INT\nBeep 0\nx = Beep(0)", ""},
      // routines spelled like statements: their calls would run the statement
      {"DECLARE \"gdi32\", GetPixel(dc:INT, x:INT, y:INT), UINT",
       "1:18: 'GetPixel' is the spelling of the statement GET_PIXEL, which its calls would run; "
       "declare it under a name of your own with the exported name after \"|\": \"gdi32\", "
       "MyGetPixel|GetPixel(dc:INT, x:INT, y:INT)"},
      {"DECLARE \"gdi32\", Pixel|GetPixel(dc:INT, x:INT, y:INT), UINT", ""},
      {"DECLARE Draw_Line(a:INT)\nEND\nDraw_Line:\nRETURN",
       "1:9: 'Draw_Line' is the spelling of the statement DRAW_LINE, which its calls would run; "
       "give the routine another name"},
      // statements no path reaches, and routines whose DECLARE never runs
      {"END\nPRINT 1\nPRINT 2\nDone:\nPRINT 3",
       "2:1: statement not reached: it stands after END on line 1, with no label between"},
      {"R:\nRETURN\n' a comment\n\n  x = 1", "5:3: statement not reached: it stands after RETURN on line 2, with no label between"},
      {"IF a\n  END\nELSE\n  GOTO L\nEND IF\nL:\nIF a THEN END\nPRINT 1", ""},
      {"SELECT a\nCASE 1\n  GOTO L\nCASE 2\nEND SELECT\nL:", ""},
      {"x = F(1)\nEND\nDECLARE F(a:INT)\nF:\nRETURN a",
       "1:5: call of 'F', whose DECLARE on line 3 no path runs: the routine will have no parameters\n"
       "3:1: this DECLARE never runs: it stands after END on line 2, with no label between; a "
       "DECLARE must run before the first call, so put it there"},
      // blocks without partner
      {"FOR i = 1 TO 3\nPRINT i", "1:1: FOR without NEXT"},
      {"PRINT 1\nNEXT i", "2:1: NEXT without FOR"},
      {"WEND", "1:1: WEND without WHILE"},
      {"END IF", "1:1: END IF without IF"},
      {"END SELECT", "1:1: END SELECT without SELECT"},
      {"WHILE 1\nIF 1\nWEND", "2:1: IF without END IF"},
      {"DO\nPRINT 1", "1:1: DO without UNTIL"},
      {"IF a > 1 THEN\n  FOR i = 1 TO 2\n  NEXT i\nEND IF", ""},
      {"IF a THEN PRINT 1 ELSE PRINT 2", ""},
      {"FOR i = 1 TO 2\n  FOR j = 1 TO 2\n  NEXT i\nNEXT j", "3:3: NEXT i closes FOR j of line 2\n4:1: NEXT j closes FOR i of line 1"},
      {"FOR i = 1 TO 2\nNEXT I", ""},
  };
  for (const WarningCase &c : cases) {
    std::string image;
    std::vector<CompileError> errors;
    // Every case must still compile, so none of these faults stops compilation; warnings come only
    // from CheckProgram.
    EXPECT_TRUE(CompileProgram(c.source, &image, &errors)) << c.source;
    EXPECT_EQ(Joined(CheckProgram(c.source)), c.warning) << c.source;
  }
}

TEST(Warnings, AreWrittenInFileLineColumnForm) {
  std::vector<CompileError> warnings = CheckProgram("PRINT 1\nPRNT 2\n");
  ASSERT_EQ(warnings.size(), 1u);
  // The file name and "warning:" are put in front of the line, column and message.
  EXPECT_EQ(FormatCompileWarning("prog.vtb", warnings[0]),
            "prog.vtb:2:1: warning: 'PRNT' is neither a statement, a routine nor a variable (did you "
            "mean PRINT?)");
}

// The warnings a program announces: "' expect warning: LINE:COL: message" lines.
std::string Announced(const std::string &source) {
  // Collects the text after the marker from each line that starts with it, joined by newlines as
  // Joined does, so the two strings can be compared directly.
  std::istringstream lines(source);
  std::string line, out;
  const std::string marker = "' expect warning: ";
  while (std::getline(lines, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // The marker must begin the line; an indented one is not counted.
    if (line.compare(0, marker.size(), marker) == 0) {
      out += (out.empty() ? "" : "\n") + line.substr(marker.size());
    }
  }
  return out;
}

TEST(Warnings, NoShippedProgramGivesAnyItDoesNotAnnounce) {
  int programs = 0;
  // Unlike the listing test, only files directly in each folder are read, and a missing folder
  // makes directory_iterator throw instead of being skipped.
  for (const char *folder : {"examples", "bench", "tests/programs"}) {
    std::filesystem::path dir = std::filesystem::path(VANTOR_SOURCE_DIR) / folder;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".vtb") continue;
      std::string source;
      ASSERT_TRUE(ReadWholeFile(entry.path().string(), &source));
      // A program must give exactly the warnings it announces, in the same order: no more, no
      // fewer.
      EXPECT_EQ(Joined(CheckProgram(source)), Announced(source)) << entry.path();
      ++programs;
    }
  }
  // Across the three folders at least 40 programs must have been checked.
  EXPECT_GE(programs, 40);
}

}  // namespace

// One run reports every error before every warning, and stops at a sensible number of them.
TEST(Warnings, ErrorsComeFirstAndTheirNumberIsBounded) {
  // A CompileError is initialised as line, column, message, as the expected "p.vtb:3:1: e3" shows.
  std::vector<CompileError> errors = {{3, 1, "e3"}, {9, 2, "e9"}};
  std::vector<CompileError> warnings = {{1, 1, "w1"}};
  // Errors come first even though the warning stands on an earlier line, and each diagnostic ends
  // with a newline.
  EXPECT_EQ(FormatDiagnostics("p.vtb", errors, warnings),
            "p.vtb:3:1: e3\np.vtb:9:2: e9\np.vtb:1:1: warning: w1\n");
  std::string source;
  // 150 lines with the same misspelling give 150 warnings, one per line.
  for (int i = 0; i < 150; ++i) source += "PRNT 1\n";
  std::string text = FormatDiagnostics("p.vtb", {}, CheckProgram(source));
  // Only the first 100 diagnostics are written, plus one summary line for the other 50, so the
  // text holds 101 newlines.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 101);
  EXPECT_NE(text.find("p.vtb:100:1: warning:"), std::string::npos);
  EXPECT_EQ(text.find("p.vtb:101:1:"), std::string::npos);
  EXPECT_NE(text.find("p.vtb: 50 more errors and warnings not shown\n"), std::string::npos);
}

// One-line IFs nested deeper than the compiler goes are checked no deeper either: a line of
// thousands once ran the checks out of stack. The statements within reach are still checked.
TEST(Warnings, DeepOneLineIfsAreCheckedAsFarAsTheCompilerGoes) {
  std::string source;
  // 20000 one-line IFs nested in a single line.
  for (int i = 0; i < 20000; ++i) source += "IF 1 THEN ";
  std::vector<CompileError> warnings = CheckProgram("IF 1 THEN PRNT 1\n" + source + "PRNT 1\n");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 1);
  // rfind from position 0 finds only a match at the start, so this checks that the message begins
  // with the quoted word.
  EXPECT_EQ(warnings[0].message.rfind("'PRNT' is neither", 0), 0u);
}
