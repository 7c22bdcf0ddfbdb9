// vantor-host as a user runs it: a program fed from a pipe, its output captured.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "interp/errors.h"

namespace {

// The line of the explanation that gives the error's usual causes; nothing for code 0.
std::string Usually(int code) {
  return code == 0 ? "" : "  usually: " + std::string(ErrorCauses(code)) + "\n";
}

std::string Slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(HostPipe, InputFromAPipeAndOutputToAFile) {
  std::string dir = testing::TempDir();
  std::string program = dir + "vantor_pipe.vtb", out = dir + "vantor_pipe.out";
  std::ofstream(program) << "DEFINE n:INT\nDEFINE s[4]:ISTRING\nINPUT n\nINPUT \"? \", s\n"
                            "PRINT n * 2, \"|\", s\nINPUT n\n";
  std::string command = "printf '0x10\\nabcdefg\\n' | " VANTOR_HOST_EXE " " + program + " > " + out + " 2>&1";
  int status = system(command.c_str());
  // the third INPUT finds the end of input: error 13 on line 6, exit status 1
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Slurp(out),
            "? 32 |abcd\nAn error has occured\nLine number: 6\nPlease contact the program vendor\n13\n" +
                program + ":6: error 13, input failed: INPUT n\n"
                "  no input line could be read from the console\n" + Usually(13));
}

// The runner gives the program the engine's native stack: 2048 nested calls, each inside an
// expression, fill the control stack as they do in the engine, and one more is error 34.
TEST(HostPipe, ACallInsideAnExpressionReachesTheEnginesDepth) {
  std::string dir = testing::TempDir();
  std::string program = dir + "vantor_depth.vtb", out = dir + "vantor_depth.out";
  std::ofstream(program) << "DECLARE Depth(n:INT)\nPRINT Depth(2047)\nPRINT Depth(2048)\nEND\n\n"
                            "Depth:\n  IF n = 0 THEN RETURN 0\n  RETURN Depth(n - 1) + 1\n";
  std::string command = VANTOR_HOST_EXE " " + program + " > " + out + " 2>&1";
  int status = system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Slurp(out),
            "2047 \nAn error has occured\nLine number: 8\nPlease contact the program vendor\n34\n" +
                program + ":8: error 34, too deeply nested: RETURN Depth(n - 1) + 1\n"
                "  calls and loops are nested deeper than the control stack holds\n" + Usually(34));
}

namespace {

struct Explained {
  const char *source;
  const char *stderrText;  // after the program's path
  int code;                // whose usual causes follow; 0: none
};

// On standard error, after the report its users see, a programmer reads where and why the
// program stopped: the line as written, the error's words and meaning; a window statement is
// sent to the engine; a source that does not compile shows every error, then every warning.
const Explained kExplained[] = {
    {"DEFINE f:FILE\nDEFINE n:INT\nOPEN_FILE f, n, \"R\"\n",
     ":3: error 14, wrong kind of argument: OPEN_FILE f, n, \"R\"\n"
     "  an argument or variable has another type than the statement takes there\n", 14},
    {"DEFINE a[3]:INT\n' caf\xC3\xA9\n  a[3] = 1\n",
     ":3: error 7, out of range: a[3] = 1\n"
     "  an index or number lies outside what is allowed, such as an array index at or past its "
     "dimension\n", 7},
    {"x = 1 / 0\n", ":1: error 8, division by zero: x = 1 / 0\n  the right side of / or % is zero\n", 8},
    {"DEFINE w:WINDOW\nWINDOW_OPEN w, 0, 0, 9, 9, 0, 0, \"t\", H\nH:\nRETURN 0\n",
     ":2: WINDOW_OPEN is a window statement, which only the engine runs; run this program with "
     "scripts/run: WINDOW_OPEN w, 0, 0, 9, 9, 0, 0, \"t\", H\n", 0},
};

}  // namespace

TEST(HostPipe, RunTimeErrorsAreExplainedOnStandardError) {
  std::string dir = testing::TempDir();
  std::string program = dir + "vantor_explained.vtb", err = dir + "vantor_explained.err";
  for (const Explained &e : kExplained) {
    SCOPED_TRACE(e.source);
    std::ofstream(program, std::ios::trunc) << e.source;
    int status = system((VANTOR_HOST_EXE " " + program + " 2> " + err).c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string text = Slurp(err);
    size_t report = text.find("\n", text.find("Please contact")) + 1;
    report = text.find("\n", report) + 1;  // the code's line
    EXPECT_EQ(text.substr(report), program + e.stderrText + Usually(e.code));
  }
}

TEST(HostPipe, ASourceThatDoesNotCompileShowsEveryErrorThenEveryWarning) {
  std::string dir = testing::TempDir();
  std::string program = dir + "vantor_many.vtb", err = dir + "vantor_many.err";
  std::ofstream(program) << "PRINT \"a\nPRNT 2\nx = \"b\nGOTO Nowhere\n";
  int status = system((VANTOR_HOST_EXE " " + program + " 2> " + err).c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Slurp(err),
            program + ":1:7: unterminated string literal\n" + program +
                ":3:5: unterminated string literal\n" + program +
                ":2:1: warning: 'PRNT' is neither a statement, a routine nor a variable (did you "
                "mean PRINT?)\n" +
                program + ":4:6: warning: GOTO to 'Nowhere', a label the program does not define\n");
}
#endif
