// What a program meets at the engine's limits: lines longer than the print buffer reach their
// destination whole; an element named in a call binds to that element; numbers that no 64-bit
// integer holds print as themselves; a label that cannot be made is reported at its line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/compiled.h"
#include "tests/unit/test_vantor.h"
#ifdef _WIN32
#include "tests/unit/window_helpers.h"
#endif

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The line end a FILE gets: Windows writes text files in text mode.
#ifdef _WIN32
const char kFileLineEnd[] = "\r\n";
#else
const char kFileLineEnd[] = "\n";
#endif

// t: 65,535 characters; e: 65,533, what the print buffer holds of one line; d: 65,531.
const char kLongTexts[] = R"(DEFINE t[70000]:ISTRING
DEFINE e[70000]:ISTRING
DEFINE d[70000]:ISTRING
DEFINE f:FILE
t = STRING(65535, "w")
e = STRING(65533, "e")
d = STRING(65531, "d")
)";

struct LongLineCase {
  const char *what;
  const char *statement;  // PRINT ... to the console; the same WRITE f, ... goes to a file
  std::string line;       // what reaches the destination, without the line end
  bool lineEnd;           // the console's line feed (a file line always ends)
};

const std::string kT(65535, 'w'), kE(65533, 'e'), kD(65531, 'd');

const LongLineCase kLongLines[] = {
    {"three texts of 65,535", "t, t, t", kT + kT + kT, true},
    {"a trailing comma", "t, t, t,", kT + kT + kT, false},
    {"exactly what the buffer holds", "e", kE, true},
    {"one past the buffer", "e, \"x\"", kE + "x", true},
    {"a number across the buffer's end", "d, 12.5, 7", kD + " 12.507 ", true},
    {"short lines as before", "\"a\", 1", "a1 ", true},
};

}  // namespace

TEST(Limits, LongLinesReachTheConsoleWhole) {
  for (const LongLineCase &c : kLongLines) {
    SCOPED_TRACE(c.what);
    TestVantor vm(Compiled(std::string(kLongTexts) + "PRINT " + c.statement + "\nEND\n"));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    EXPECT_EQ(vm.output.size(), c.line.size() + (c.lineEnd ? 1 : 0));
    EXPECT_TRUE(vm.output == c.line + (c.lineEnd ? "\n" : ""));
  }
}

TEST(Limits, LongLinesReachTheFileWhole) {
  fs::path file = fs::temp_directory_path() / "vantor-limits-long.txt";
  for (const LongLineCase &c : kLongLines) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    TestVantor vm(Compiled(std::string(kLongTexts) + "status = OPEN_FILE(f, \"" + file.string() +
                           "\", \"W\")\nWRITE f, " + c.statement + "\nwritten = IO_STATUS\n" +
                           "CLOSE_FILE f\nEND\n"));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    EXPECT_EQ(vm.Evaluate("status"), 0);
    EXPECT_EQ(vm.Evaluate("written"), 0);
    std::string text = Slurp(file);
    EXPECT_EQ(text.size(), c.line.size() + strlen(kFileLineEnd));
    EXPECT_TRUE(text == c.line + kFileLineEnd);
    EXPECT_TRUE(vm.output.empty());
  }
  fs::remove(file);
}

#ifndef _WIN32
// vantor-host with its output redirected to a file, as a user runs it.
TEST(Limits, LongLinesReachARedirectedConsoleWhole) {
  std::string dir = testing::TempDir();
  std::string program = dir + "vantor_long_print.vtb", out = dir + "vantor_long_print.out";
  std::ofstream(program) << kLongTexts << "PRINT t, t, t\nPRINT \"after\"\n";
  std::string command = VANTOR_HOST_EXE " " + program + " > " + out;
  int status = system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string text = Slurp(out);
  EXPECT_EQ(text.size(), 196606u + 6);
  EXPECT_TRUE(text == kT + kT + kT + "\nafter\n");
}
#endif

#ifdef _WIN32
// A window draws the whole line at its position and moves the position past all of it: as far
// as the same texts printed one by one.
TEST(Limits, LongLinesReachTheWindowWhole) {
  const std::string open = std::string(kLongTexts) + "DEFINE w:WINDOW\nWINDOW_OPEN w,0,0,200,200,0,0,\"L\",OnEvent\n";
  TestVantor whole(Compiled(open + "DRAW_MOVE_TO w,0,20\nPRINT w, t, t, t\nEND\nOnEvent:\nRETURN\n"));
  ASSERT_TRUE(whole.InitAndRun()) << whole.report;
  TestVantor pieces(Compiled(open + "DRAW_MOVE_TO w,0,20\nPRINT w, t\nPRINT w, t\nPRINT w, t\nEND\nOnEvent:\nRETURN\n"));
  ASSERT_TRUE(pieces.InitAndRun()) << pieces.report;
  TestVantor one(Compiled(open + "DRAW_MOVE_TO w,0,20\nPRINT w, t\nEND\nOnEvent:\nRETURN\n"));
  ASSERT_TRUE(one.InitAndRun()) << one.report;
  CVantorWnd *a = WindowOf(whole, "w"), *b = WindowOf(pieces, "w"), *c = WindowOf(one, "w");
  ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
  EXPECT_GT(c->m_ptPen.x, 65535);
  EXPECT_EQ(a->m_ptPen.x, b->m_ptPen.x);
  EXPECT_EQ(a->m_ptPen.y, 20);
}
#endif

namespace {

struct ElementCase {
  const char *what;
  const char *program;  // runs to its end; then every check must hold
  std::vector<std::string> checks;
};

const ElementCase kElementArguments[] = {
    {"a STRING element", R"(DECLARE F(p:STRING)
DEFINE a[3]:STRING
a[0] = "zero"
a[2] = "two"
F a[2]
END
F:
  p = "zz"
  RETURN
)", {"a[2] = \"zz\"", "a[0] = \"zero\"", "a[1] = \"\""}},
    {"an INT element given to a POINTER parameter", R"(DECLARE H(q:POINTER)
DEFINE a[3]:INT
H a[2]
END
H:
  #q = 99
  RETURN
)", {"a[2] = 99", "a[0] = 0", "a[1] = 0"}},
    {"a record element", R"(TYPE Point
  DEFINE x, y:INT
END TYPE
DECLARE G(p:Point)
DEFINE r[3]:Point
G r[2]
END
G:
  p.x = 5
  RETURN
)", {"r[2].x = 5", "r[0].x = 0"}},
    {"element 0 of a STRING array is that string alone", R"(DECLARE F(p:STRING)
DEFINE a[3]:STRING
a[0] = "abc"
a[1] = "one"
F a[0]
END
F:
  p[1] = "Y"
  RETURN
)", {"a[0] = \"aYc\"", "a[1] = \"one\""}},
    {"a string of a two-dimensional ISTRING", R"(DECLARE F(p:STRING)
DEFINE n[20, 3]:ISTRING
n[0, 0] = "first"
F n[0, 1]
END
F:
  p = "second"
  RETURN
)", {"n[0, 1] = \"second\"", "n[0, 0] = \"first\""}},
    {"an array parameter given an element: the array from there", R"(DECLARE T(v[]:INT)
DEFINE c[5]:INT
T c[3]
END
T:
  v[0] = 7
  v[1] = 8
  RETURN
)", {"c[3] = 7", "c[4] = 8", "c[0] = 0"}},
    {"a whole array stays whole", R"(DECLARE T(v[]:INT)
DEFINE c[5]:INT
T c
END
T:
  v[0] = 7
  v[4] = 8
  RETURN
)", {"c[0] = 7", "c[4] = 8"}},
    {"a whole STRING array stays whole", R"(DECLARE F(p:STRING)
DEFINE a[3]:STRING
F a
END
F:
  p = "first"
  p[2] = "third"
  RETURN
)", {"a[0] = \"first\"", "a[2] = \"third\""}},
    {"a pointer assigned an element", R"(DEFINE a[3]:INT
DEFINE q:POINTER
q = a[1]
#q = 4
#q[2] = 6
END
)", {"a[1] = 4", "a[0] = 0", "a[2] = 6"}},
};

}  // namespace

TEST(Limits, AnElementNamedInACallBindsToThatElement) {
  for (const ElementCase &c : kElementArguments) {
    SCOPED_TRACE(c.what);
    TestVantor vm(Compiled(c.program));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    for (const std::string &check : c.checks) EXPECT_EQ(vm.Evaluate(check.c_str()), 1) << check;
  }
}

namespace {

struct NumberFormCase {
  const char *value;  // given to a DOUBLE x
  const char *print;  // PRINT x and WRITE f, x (without the line end)
  const char *str;    // STR(x)
  const char *using_;  // USING("[##########]", x)
};

const NumberFormCase kNumberForms[] = {
    {"1e300", "1e+300 ", " 1e+300", "[    1e+300]"},
    {"10 ^ 400", "inf ", " inf", "[       inf]"},
    {"-(10 ^ 400)", "-inf ", " -inf", "[      -inf]"},
    {"LOG(0)", "-inf ", " -inf", "[      -inf]"},
    {"SQRT(-1)", "nan ", " nan", "[       nan]"},
    {"-1e300", "-1e+300 ", " -1e+300", "[   -1e+300]"},
    {"2 ^ 63", "9.223372036854776e+18 ", " 9.223372036854776e+18", "[9.223372036854776e+18]"},
    // inside the range: as before
    {"9223372036854774784", "9223372036854774784 ", " 9223372036854774784.00", "[9223372036854774784]"},
    {"-(2 ^ 63)", "-9223372036854775808 ", " -9223372036854775808.00", "[-9223372036854775808]"},
    {"5000000000", "5000000000 ", " 5000000000.00", "[5000000000]"},
    {"2.5", " 2.50", " 2.50", "[         2]"},
};

}  // namespace

TEST(Limits, NumbersBeyond64BitsPrintAsThemselves) {
  fs::path file = fs::temp_directory_path() / "vantor-limits-number.txt";
  for (const NumberFormCase &c : kNumberForms) {
    SCOPED_TRACE(c.value);
    fs::remove(file);
    TestVantor vm(Compiled(std::string("DEFINE x:DOUBLE\nDEFINE f:FILE\nx = ") + c.value +
                           "\nPRINT x\nPRINT STR(x)\nPRINT STR(x + 0)\nPRINT USING(\"[##########]\", x)\n" +
                           "status = OPEN_FILE(f, \"" + file.string() + "\", \"W\")\nWRITE f, x\nCLOSE_FILE f\nEND\n"));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    EXPECT_EQ(vm.output, std::string(c.print) + "\n" + c.str + "\n" + c.str + "\n" + c.using_ + "\n");
    EXPECT_EQ(Slurp(file), std::string(c.print) + kFileLineEnd);
  }
  fs::remove(file);
}

namespace {

struct LabelCase {
  const char *what;
  const char *program;
  int line;  // of the error report; 0: the program runs to its end
  int code;
  std::string output;
};

const LabelCase kLabels[] = {
    {"DECIMAL_PREC:", "PRINT \"a\"\nDECIMAL_PREC:\nEND\n", 2, 1, ""},
    {"SYSTEM_INT0:", "PRINT \"a\"\nSYSTEM_INT0:\nEND\n", 2, 1, ""},
    {"in any case, after comments and blank lines", "' one\n\n; three\nPRINT \"a\"\nsystem_string0:\n", 5, 1, ""},
    {"LABEL SYSTEM_POINTER0", "PRINT \"a\"\nEND\nLABEL SYSTEM_POINTER0\n", 3, 1, ""},
    {"SUB SYSTEM_STDOUT0", "PRINT \"a\"\nEND\nSUB SYSTEM_STDOUT0\n", 3, 1, ""},
    // as before: a variable the program defines meets the label at its definition
    {"a label named like a variable", "DEFINE n:INT\nPRINT \"a\"\nn:\n", 1, 9, ""},
};

}  // namespace

// The image as it was made before the compiler refused such labels: their lines as written, with
// LABEL and SUB as tokens. The engine must still refuse them.
std::string ImageWithBuiltinLabels(const std::string &source) {
  std::istringstream lines(source);
  std::string line, image;
  while (std::getline(lines, line)) {
    std::string compiled, ignored;
    std::vector<CompileError> errors;
    if (CompileProgram(line, &compiled, &errors)) {
      image += compiled.empty() ? "\r\n" : compiled;  // an empty source has no line
    } else if (line.compare(0, 6, "LABEL ") == 0 || line.compare(0, 4, "SUB ") == 0) {
      image += Op(line[0] == 'L' ? OP_LABEL : OP_SUB) + line.substr(line.find(' ')) + "\r\n";
    } else {
      image += line + "\r\n";
    }
  }
  return image;
}

TEST(Limits, ALabelNamedLikeABuiltinIsReportedAtItsLine) {
  for (const LabelCase &c : kLabels) {
    SCOPED_TRACE(c.what);
    TestVantor vm(ImageWithBuiltinLabels(c.program));
    EXPECT_EQ(vm.InitAndRun(), c.line == 0);
    EXPECT_EQ(vm.output, c.output);
    if (c.line == 0) continue;
    EXPECT_EQ(vm.reports, 1);
    EXPECT_EQ(vm.report, "An error has occured\nLine number: " + std::to_string(c.line) +
                             "\nPlease contact the program vendor\n" + std::to_string(c.code));
  }
}

#ifndef _WIN32
// vantor-host says why it stopped: the compiler's message for a source, the run-time report for
// an image, on standard error, exit status 1.
TEST(Limits, ALabelNamedLikeABuiltinIsReportedByTheHostRunner) {
  std::string dir = testing::TempDir();
  std::string source = "PRINT \"start\"\nDECIMAL_PREC:\nPRINT \"after\"\nEND\n";
  std::string program = dir + "vantor_label_builtin.vtb", out = dir + "vantor_label_builtin.out";
  std::ofstream(program) << source;
  int status = system((VANTOR_HOST_EXE " " + program + " > " + out + " 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Slurp(out), program + ":2:1: label 'DECIMAL_PREC' is named like a built-in variable\n");
  std::string image = dir + "vantor_label_builtin.img";
  std::ofstream(image, std::ios::binary) << ImageWithBuiltinLabels(source);
  status = system((VANTOR_HOST_EXE " " + image + " > " + out + " 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Slurp(out), "An error has occured\nLine number: 2\nPlease contact the program vendor\n1\n" +
                            image + ":2: error 1, syntax: DECIMAL_PREC:\n  " + ErrorMeaning(1) + "\n  usually: " +
                                ErrorCauses(1) + "\n");
}
#endif
