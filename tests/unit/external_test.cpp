// External calls: the argument table's bound and the structure layout of records (every
// build), and calls into the project's test library for every way a value is passed (Windows).
#include <gtest/gtest.h>

#include <cstring>
#ifdef _WIN32
#include <windows.h>
#endif

#include "statements/external_call.h"
#include "statements/external_records.h"
#include "tests/unit/compiled.h"
#include "tests/unit/test_vantor.h"

TEST(ExternalArguments, TheTableTakesThirtyWordsAndNoMore) {
  external::ArgumentTable table;
  // Filling every one of the kMaxWords slots succeeds. After that, both a word and a double are
  // refused, and count stays at the bound.
  for (int i = 0; i < external::kMaxWords; ++i) ASSERT_TRUE(table.Push(static_cast<uintptr_t>(i)));
  EXPECT_FALSE(table.Push(99));
  EXPECT_FALSE(table.PushDouble(1.0));
  EXPECT_EQ(table.count, external::kMaxWords);
  // The last slot holds kMaxWords - 1, so the refused pushes overwrote nothing.
  EXPECT_EQ(table.words[external::kMaxWords - 1], static_cast<uintptr_t>(external::kMaxWords - 1));
  // A fresh table shows the width of a double: one slot on 64-bit, two words on 32-bit.
  external::ArgumentTable doubles;
  ASSERT_TRUE(doubles.PushDouble(2.5));
  EXPECT_EQ(doubles.count, sizeof(uintptr_t) == 8 ? 1 : 2);  // a 64-bit slot, or two words
}

namespace {

// The alignment is written after the type name in "TYPE R, n". The expected offsets are the
// members' byte positions in the laid-out record.
struct LayoutCase {
  const char *members;  // the TYPE body
  int alignment;
  std::vector<uint32_t> offsets;  // empty: cannot be laid out
};

// Pointer width. Per the expected offsets, the STRING and MEMORY members take one pointer each.
constexpr uint32_t P = sizeof(uintptr_t);

// A member lands at a multiple of the smaller of its size and the alignment. CHAR then INT puts
// the INT at 4 with alignment 8 but at 1 with alignment 1. INT64 goes to 4 with alignment 4 and to
// 8 with alignment 8. WORD, CHAR, MEMORY: the MEMORY moves from 3 up to P. FLOAT and DOUBLE
// members cannot be laid out at all.
const LayoutCase kLayouts[] = {
    {"DEFINE c:CHAR\nDEFINE i:INT", 8, {0, 4}},
    {"DEFINE c:CHAR\nDEFINE i:INT", 1, {0, 1}},
    {"DEFINE c:CHAR\nDEFINE w:WORD", 8, {0, 2}},
    {"DEFINE c:CHAR\nDEFINE w:WORD", 2, {0, 2}},
    {"DEFINE c:CHAR\nDEFINE big:INT64", 4, {0, 4}},
    {"DEFINE c:CHAR\nDEFINE big:INT64", 8, {0, 8}},
    {"DEFINE c:CHAR\nDEFINE s:STRING\nDEFINE n[3]:INT", 8, {0, P, 2 * P}},
    {"DEFINE w:WORD\nDEFINE c:CHAR\nDEFINE m:MEMORY", 8, {0, 2, P}},
    {"DEFINE c:CHAR\nDEFINE f:FLOAT", 8, {}},
    {"DEFINE c:CHAR\nDEFINE d:DOUBLE", 8, {}},
};

}  // namespace

TEST(ExternalRecords, MembersLieAtMultiplesOfTheirSizeUpToTheAlignment) {
  for (const LayoutCase &c : kLayouts) {
    SCOPED_TRACE(std::string(c.members) + " / " + std::to_string(c.alignment));
    // Compiles a program that declares R with the case's alignment and body, then defines one
    // variable r of that type.
    TestVantor vm(Compiled("TYPE R, " + std::to_string(c.alignment) + "\n" + c.members +
                           "\nEND TYPE\nDEFINE r:R\n"));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    Variable *r = vm.FindVariable("r", nullptr, false);
    ASSERT_NE(r, nullptr);
    // r's data holds a handle. LoadHandle turns it into the Variable that ExternalLayout takes
    // together with r->extra.
    const Variable *head = reinterpret_cast<const Variable *>(LoadHandle(r->data));
    // Room for eight offsets, which is more than the three members any case declares.
    uint32_t offsets[8] = {};
    uint32_t size = 0;
    bool laid = ExternalLayout(head, r->extra, offsets, 8, &size);
    // Layout succeeds exactly when the case lists offsets. An empty list means FLOAT or DOUBLE
    // made it fail.
    ASSERT_EQ(laid, !c.offsets.empty());
    for (size_t i = 0; i < c.offsets.size(); ++i) EXPECT_EQ(offsets[i], c.offsets[i]) << "member " << i;
  }
}

#ifdef _WIN32

namespace {

// Shared declarations, with each case's lines appended. Per the case names, a leading "!" on the
// library name marks a cdecl routine and the rest are stdcall. "Renamed|AddInts" is called as
// Renamed but resolves to the export AddInts. The TYPEs come after the DECLAREs that use them.
const char kDeclarations[] =
    "DECLARE \"vantor_test.dll\", AddInts(a:INT, b:INT), INT\n"
    "DECLARE \"!vantor_test.dll\", AddIntsC(a:INT, b:INT), INT\n"
    "DECLARE \"vantor_test.dll\", Complement(x:UINT), UINT\n"
    "DECLARE \"vantor_test.dll\", NextWord(w:WORD), WORD\n"
    "DECLARE \"vantor_test.dll\", HalfOf(x:FLOAT), FLOAT\n"
    "DECLARE \"!vantor_test.dll\", Twice(x:DOUBLE), DOUBLE\n"
    "DECLARE \"vantor_test.dll\", Weigh(a:INT, b:DOUBLE, c:FLOAT, d:INT, e:DOUBLE, f:FLOAT), DOUBLE\n"
    "DECLARE \"!vantor_test.dll\", SumSeven(a:INT, b:INT, c:INT, d:INT, e:INT, f:INT, g:INT), INT\n"
    "DECLARE \"vantor_test.dll\", Greeting(), STRING\n"
    "DECLARE \"vantor_test.dll\", NoText(), STRING\n"
    "DECLARE \"vantor_test.dll\", TextLength(s:STRING), INT\n"
    "DECLARE \"!vantor_test.dll\", Shout(s:STRING)\n"
    "DECLARE \"vantor_test.dll\", FillSquares(v[]:INT, n:INT), INT\n"
    "DECLARE \"vantor_test.dll\", StoreAt(p:POINTER, v:INT)\n"
    "DECLARE \"vantor_test.dll\", ReadInt(b:MEMORY, i:INT), INT\n"
    "DECLARE \"!vantor_test.dll\", Big(a:INT), INT64\n"
    "DECLARE \"vantor_test.dll\", Missing(a:INT), INT\n"
    "DECLARE \"vantor_test.dll\", Renamed|AddInts(a:INT, b:INT), INT\n"
    "DECLARE \"vantor_test.dll\", CharIntSum(r:CharInt), INT\n"
    "DECLARE \"vantor_test.dll\", PackedCharIntSum(r:PackedCharInt), INT\n"
    "DECLARE \"!vantor_test.dll\", CharWordSum(r:CharWord), INT\n"
    "DECLARE \"vantor_test.dll\", MixedProbe(r:Mixed), INT\n"
    "TYPE CharInt, 8\nDEFINE c:CHAR\nDEFINE i:INT\nEND TYPE\n"
    "TYPE PackedCharInt, 1\nDEFINE c:CHAR\nDEFINE i:INT\nEND TYPE\n"
    "TYPE CharWord\nDEFINE c:CHAR\nDEFINE w:WORD\nEND TYPE\n"
    "TYPE Mixed\nDEFINE name:STRING\nDEFINE big:INT64\nDEFINE numbers[3]:INT\nDEFINE flags:UINT\nEND TYPE\n"
    "TYPE WithFloat\nDEFINE c:CHAR\nDEFINE f:FLOAT\nEND TYPE\n"
    "DEFINE k, n:INT\nDEFINE d:DOUBLE\nDEFINE s:STRING\nDEFINE v[5]:INT\nDEFINE q:POINTER\n"
    "DEFINE m:MEMORY\n";

// A check that fails divides by zero, which makes InitAndRun return false and fails the case.
struct CallCase {
  const char *what;
  const char *lines;  // each check divides by zero (error 8) when it does not hold
};

// Some expected values follow from the data. NextWord(65535) = 0 wraps in 16 bits. Big(3) =
// 12884901888 is 3 × 2^32, which only fits in 64 bits. The record cases also check members after
// the call (r.c = 122, r.i = 10), so the library's changes are copied back into the variable.
const CallCase kCalls[] = {
    {"INT by value, stdcall", "check = 1 / (AddInts(2, 40) = 42)"},
    {"INT by value, cdecl", "check = 1 / (AddIntsC(2, 40) = 42)"},
    {"exported under another name", "check = 1 / (Renamed(1, 2) = 3)"},
    {"call statement by name", "AddInts 20,22\ncheck = 1 / (SYSTEM_INT0 = 42)"},
    {"UINT", "check = 1 / (Complement(0) = -1)"},
    {"WORD", "check = 1 / (NextWord(7) = 8)\ncheck = 1 / (NextWord(65535) = 0)"},
    {"FLOAT value and result", "check = 1 / (HalfOf(5.0) = 2.5)"},
    {"FLOAT parameter given an INT", "check = 1 / (HalfOf(5) = 2.5)"},
    {"DOUBLE value and result, cdecl", "d = 1.25\ncheck = 1 / (Twice(d) = 2.5)"},
    {"DOUBLE parameter given a FLOAT literal", "check = 1 / (Twice(1.25) = 2.5)"},
    {"registers and stack mixed", "check = 1 / (Weigh(1, 2, 3, 4, 5, 6) = 123456)"},
    {"seven on the stack, cdecl", "check = 1 / (SumSeven(1, 2, 3, 4, 5, 6, 7) = 140)"},
    {"STRING result", "s = Greeting()\ncheck = 1 / (s = \"hello from the library\")"},
    {"null STRING result", "s = \"x\"\ns = NoText()\ncheck = 1 / (s = \"\")"},
    {"STRING literal and variable", "s = \"four\"\ncheck = 1 / (TextLength(s) + TextLength(\"ab\") = 6)"},
    {"STRING written in place", "s = \"loud\"\nShout s\ncheck = 1 / (s = \"LOUD\")"},
    {"array by its storage", "check = 1 / (FillSquares(v, 5) = 5)\ncheck = 1 / (v[4] = 16)"},
    {"variable's element to a POINTER", "StoreAt k,9\ncheck = 1 / (k = 9)"},
    {"POINTER value to a POINTER", "q = n\nStoreAt q,11\ncheck = 1 / (n = 11)"},
    {"MEMORY block", "k = ALLOC_MEM(m, 4, 4)\nn = 1234\nMEM_WRITE m,3,n\ncheck = 1 / (ReadInt(m, 2) = 1234)"},
    {"INT64 result", "check = 1 / (Big(3) = 12884901888)"},
    {"CHAR then INT, alignment 8, copied back",
     "DEFINE r:CharInt\nr.c = 97\nr.i = 5\ncheck = 1 / (CharIntSum(r) = 97005)\n"
     "check = 1 / (r.c = 122)\ncheck = 1 / (r.i = 10)"},
    {"CHAR then INT, alignment 1, copied back",
     "DEFINE r:PackedCharInt\nr.c = 97\nr.i = 5\ncheck = 1 / (PackedCharIntSum(r) = 97005)\n"
     "check = 1 / (r.c = 121)\ncheck = 1 / (r.i = 15)"},
    {"CHAR then WORD",
     "DEFINE r:CharWord\nr.c = 2\nr.w = 300\ncheck = 1 / (CharWordSum(r) = 200300)\ncheck = 1 / (r.w = 301)"},
    {"text, INT64, array and UINT members",
     "DEFINE r:Mixed\nr.name = \"abc\"\nr.big = 8589934592\nr.numbers[1] = 7\n"
     "check = 1 / (MixedProbe(r) = 3072)\ncheck = 1 / (r.name = \"*bc\")\n"
     "check = 1 / (r.big = 8589934593)\ncheck = 1 / (r.numbers[0] = 99)\ncheck = 1 / (r.flags = 43981)"},
};

// One refused call, the error code it must leave, and the line it sits on.
struct ErrorCase {
  const char *what;
  const char *line;
  int code;
};

// Each code goes with its case's description. Argument-count mismatches give 56, a missing entry
// 54, and a refused type 57. A plain variable passed to an array parameter gives 14.
const ErrorCase kErrors[] = {
    {"more values than parameters", "k = AddInts(1, 2, 3)", 56},
    {"fewer values than parameters", "k = AddInts(1)", 56},
    {"entry not in the library", "k = Missing(1)", 54},
    {"INT given to a STRING parameter", "k = TextLength(5)", 57},
    {"value given to a POINTER parameter", "StoreAt 5,1", 57},
    {"record with a FLOAT member", "DEFINE r:WithFloat\nk = CharIntSum(r)", 57},
    {"array parameter given a plain variable", "k = FillSquares(n, 5)", 14},
};

// Counts line feeds. The failing line is last and ends in "\n", so the count equals that line's
// 1-based number.
int LinesIn(const std::string &text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

// Each case gets a fresh interpreter compiled from the declarations plus its own lines. Nothing
// carries over between cases.
TEST(ExternalCall, EveryWayOfPassingMeetsTheTestLibrary) {
  for (const CallCase &c : kCalls) {
    SCOPED_TRACE(c.what);
    TestVantor vm(Compiled(std::string(kDeclarations) + c.lines + "\n"));
    EXPECT_TRUE(vm.InitAndRun()) << vm.report;
  }
}

TEST(ExternalCall, RefusedCallsReportTheirCodeOnTheirLine) {
  for (const ErrorCase &e : kErrors) {
    SCOPED_TRACE(e.what);
    std::string source = std::string(kDeclarations) + e.line + "\n";
    TestVantor vm(Compiled(source));
    EXPECT_FALSE(vm.InitAndRun());
    EXPECT_EQ(vm.errorCode, e.code);
    // CurrentSourceLine is 0-based, so adding 1 and comparing with LinesIn shows the error is
    // reported on the last line, the failing call.
    EXPECT_EQ(static_cast<int>(vm.CurrentSourceLine()) + 1, LinesIn(source));
  }
}

// A library that was there when it was declared but cannot be loaded for the call.
TEST(ExternalCall, ALibraryThatCannotBeLoadedAtTheCallIsError53) {
  // Only the declarations run here. The call is parsed and dispatched by hand afterwards.
  TestVantor vm(Compiled(kDeclarations));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  // The DECLARE leaves a variable named after the routine, whose text holds the library name.
  // Overwriting that text makes the later call try a library that does not exist.
  Variable *label = vm.FindVariable("AddInts", nullptr, false);
  ASSERT_NE(label, nullptr);
  snprintf(label->text, sizeof label->text, "%s", "no_such_library.dll");
  std::string line = Compiled("CALL AddInts, 1, 2\n");
  line.resize(line.size() - 2);  // without CR LF
  ASSERT_TRUE(vm.ParseLine(vm.statement, &line[0]));
  // Dispatches the parsed CALL directly through the member pointer from HandlerOf. A refused call
  // returns nullptr and leaves 53.
  EXPECT_EQ((vm.*vm.HandlerOf(vm.statement->opcode))(vm.statement), nullptr);
  EXPECT_EQ(vm.errorCode, 53);
}

TEST(ExternalCall, SystemLibrariesAndFreeLibrary) {
  // Platform libraries are named without ".dll". FREE_LIBRARY on a library this program never
  // declared, or one that does not exist, does not stop the run.
  TestVantor vm(Compiled(
      "DECLARE \"kernel32\", lstrlenA(s:STRING), INT\n"
      "DECLARE \"kernel32\", GetTickCount(), UINT\n"
      "DEFINE n:INT\n"
      "n = lstrlenA(\"seven!!\")\n"
      "check = 1 / (n = 7)\n"
      "check = 1 / (GetTickCount() <> 0)\n"
      "FREE_LIBRARY \"vantor_test.dll\"\n"
      "FREE_LIBRARY \"no_such_library.dll\"\n"));
  EXPECT_TRUE(vm.InitAndRun()) << vm.report;
}

// A library stays loaded while a DECLARE's reference to it is held; once FREE_LIBRARY has given
// every one back, each call loads it for itself and frees it again. The library counts its
// loads; a copy of it under a name of its own is loaded by this test alone.
TEST(ExternalCall, ALibraryIsLoadedAgainForEachCallOnlyOnceFreeLibraryGaveBackEveryDeclare) {
  // The executable's folder is where the test library sits, so the copy goes there too.
  char exe[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameA(nullptr, exe, sizeof exe), 0u);
  std::string folder(exe, strrchr(exe, '\\') + 1);
  // FALSE lets an earlier copy be overwritten. Its own file name keeps its load count apart from
  // every other test's use of vantor_test.dll.
  ASSERT_TRUE(CopyFileA((folder + "vantor_test.dll").c_str(),
                        (folder + "vantor_test_loads.dll").c_str(), FALSE));
  // Loads and Again both call LoadsSoFar. While a DECLARE still holds a reference, the count stays
  // at first, including after the first FREE_LIBRARY. After the second one, each call loads the
  // library afresh, so the count rises by one per call: first + 1, then first + 2.
  TestVantor vm(
      Compiled("DECLARE \"vantor_test_loads.dll\", Loads|LoadsSoFar(), INT\n"
               "DECLARE \"vantor_test_loads.dll\", Again|LoadsSoFar(), INT\n"
               "DEFINE first:INT\n"
               "first = Loads()\n"
               "check = 1 / (Again() = first)\n"
               "FREE_LIBRARY \"vantor_test_loads.dll\"\n"
               "check = 1 / (Loads() = first)\n"
               "FREE_LIBRARY \"vantor_test_loads.dll\"\n"
               "check = 1 / (Loads() = first + 1)\n"
               "check = 1 / (Again() = first + 2)\n"));
  EXPECT_TRUE(vm.InitAndRun()) << vm.report;
}

// Library routines spelled like statements: DECLARE keeps both names as written, the alias
// form is called in expressions, and CALL reaches the plain spelling, which an expression
// would take for the statement.
TEST(ExternalCall, RoutinesSpelledLikeStatementsReachTheLibrary) {
  // Box lays out four INTs as the window-rectangle calls expect. WindowBox and Pixel are aliases
  // used in expressions. CALL reaches GetClientRect by its plain name. The client width is
  // compared with the desktop window's right minus left.
  TestVantor vm(Compiled(
      "TYPE Box\nDEFINE left, top, right, bottom:INT\nEND TYPE\n"
      "DECLARE \"user32\", GetDesktopWindow(), INT\n"
      "DECLARE \"user32\", WindowBox|GetWindowRect(w:INT, r:Box), INT\n"
      "DECLARE \"user32\", GetClientRect(w:INT, r:Box), INT\n"
      "DECLARE \"gdi32\", CreateCompatibleDC(dc:INT), INT\n"
      "DECLARE \"gdi32\", Pixel|GetPixel(dc:INT, x:INT, y:INT), UINT\n"
      "DEFINE b, c:Box\n"
      "check = 1 / (WindowBox(GetDesktopWindow(), b) <> 0)\n"
      "check = 1 / (b.right > b.left)\n"
      "CALL GetClientRect, GetDesktopWindow(), c\n"
      "check = 1 / (c.right = b.right - b.left)\n"
      "check = 1 / (Pixel(CreateCompatibleDC(0), 0, 0) = 0)\n"));
  EXPECT_TRUE(vm.InitAndRun()) << vm.report;
}

#endif  // _WIN32
