// File streams and the file system, in a folder the test makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/unit/compiled.h"
#include "tests/unit/test_vantor.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a folder named after itself, emptied before use.
    dir_ = fs::temp_directory_path() /
           ("vantor-files-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char *name) { return (dir_ / name).string(); }

  // Runs source with DIR$ set to the test's folder (with its final separator).
  bool Run(TestVantor &vm) { return vm.InitAndRun(); }
  std::string Program(const std::string &body) {
    // Appending an empty component gives the folder's path with its final separator, so the
    // program can write DIR$ + "name".
    std::string folder = (dir_ / "").string();
    return Compiled("DIR$ = \"" + folder + "\"\n" + body);
  }

  fs::path dir_;
};

}  // namespace

// WRITE f, 42, " ", 7 lays out the second line as "42  7 ", and two READs into an INT recover 42
// and 7. On the status variables, 0 means success, and EOF reports 16 at the end. A READ past the
// end gives 999. Opening a missing file gives 205, which also lands in IO_STATUS.
TEST_F(FilesTest, TextFileWrittenAndReadBackLineByLine) {
  TestVantor vm(Program(R"(
DEFINE f:FILE
DEFINE s:STRING
DEFINE i:INT
s = DIR$ + "text.txt"
status = OPEN_FILE(f, s, "w")
WRITE f, "line one"
WRITE f, 42, " ", 7
CLOSE_FILE f
opened = OPEN_FILE(f, s, "R")
READ f, s
first$ = s
READ f, i
second = i
READ f, i
third = i
ended = EOF(f)
readAgain = READ(f, s)
CLOSE_FILE f
missing = OPEN_FILE(f, DIR$ + "none.txt", "R")
)"));
  ASSERT_TRUE(Run(vm)) << vm.report;
  EXPECT_EQ(vm.Evaluate("status"), 0);
  EXPECT_EQ(vm.Evaluate("opened"), 0);
  EXPECT_EQ(TextOf(vm, "first$"), "line one");
  EXPECT_EQ(vm.Evaluate("second"), 42);
  EXPECT_EQ(vm.Evaluate("third"), 7);
  EXPECT_EQ(vm.Evaluate("ended"), 16);
  EXPECT_EQ(vm.Evaluate("readAgain"), 999);
  EXPECT_EQ(vm.Evaluate("missing"), 205);
  EXPECT_EQ(vm.constants[IO_STATUS], 205);
  std::ifstream in(Path("text.txt"), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Either line ending is accepted, since the stream may write CR LF.
  EXPECT_TRUE(text == "line one\n42  7 \n" || text == "line one\r\n42  7 \r\n") << text;
}

TEST_F(FilesTest, LongLinesAreSplitAcrossReads) {
  // A READ takes at most 253 characters. The first READ leaves the line feed after the a's for the
  // second, which yields "". The third is the real empty line. The 300 b's come back as 253 + 47.
  std::ofstream(Path("long.txt"), std::ios::binary) << std::string(253, 'a') << "\n\n" << std::string(300, 'b') << "\n";
  TestVantor vm(Program(R"(
DEFINE f:FILE
DEFINE s:STRING
x = OPEN_FILE(f, DIR$ + "long.txt", "R")
READ f, s
a$ = s
READ f, s
b$ = s
READ f, s
c$ = s
READ f, s
d$ = s
READ f, s
e$ = s
)"));
  ASSERT_TRUE(Run(vm)) << vm.report;
  EXPECT_EQ(TextOf(vm, "a$"), std::string(253, 'a'));
  EXPECT_EQ(TextOf(vm, "b$"), "");  // the line feed after the 253 characters
  EXPECT_EQ(TextOf(vm, "c$"), "");  // the empty line
  EXPECT_EQ(TextOf(vm, "d$"), std::string(253, 'b'));
  EXPECT_EQ(TextOf(vm, "e$"), std::string(47, 'b'));
}

// Record n starts at (n - 1) times the size of the value moved. PUT b, 3 of an INT goes to 8. PUT
// b, 3 of an Item goes to 2 × 24 = 48 and ends at 72. Reading record 100 gives 999.
TEST_F(FilesTest, BinaryRecordsAtRecordNumbersAndSeek) {
  TestVantor vm(Program(R"(
TYPE Item
  DEFINE id:INT
  DEFINE price:DOUBLE
  DEFINE name[11]:ISTRING
END TYPE
DEFINE b:BFILE
DEFINE i, j:INT
DEFINE d, e:DOUBLE
DEFINE it, back:Item
x = OPEN_FILE(b, DIR$ + "data.bin", "W")
start = SEEK(b)
i = 1234
PUT b, 1, i
i = 99
PUT b, 3, i
it.id = 7
it.price = 2.5
it.name = "widget"
PUT b, 3, it
CLOSE_FILE b
x = OPEN_FILE(b, DIR$ + "data.bin", "R")
GET b, 1, j
first = j
GET b, 3, back
SEEK b, 0
d = 0
GET b, 1, e
size = SEEK(b)
miss = GET(b, 100, j)
)"));
  ASSERT_TRUE(Run(vm)) << vm.report;
  EXPECT_EQ(vm.Evaluate("start"), 0);
  EXPECT_EQ(vm.Evaluate("first"), 1234);
  EXPECT_EQ(ValueOf<int32_t>(vm, "back.id"), 7);
  EXPECT_DOUBLE_EQ(ValueOf<double>(vm, "back.price"), 2.5);
  EXPECT_EQ(TextOf(vm, "back.name"), "widget");
  // the record size of Item is 4 + 8 + 12 bytes: record 3 starts at 48
  EXPECT_EQ(fs::file_size(Path("data.bin")), 72u);
  // SEEK reports the position. After reading one DOUBLE as record 1 from 0, it stands at 8.
  EXPECT_EQ(vm.Evaluate("size"), 8);
  EXPECT_EQ(vm.Evaluate("miss"), 999);
}

// Record number 0 is refused as a negative size. A missing record argument or a missing CLOSE_FILE
// target is a syntax error, and a non-stream variable is a type mismatch.
TEST_F(FilesTest, StatementErrors) {
  struct {
    std::string body;
    int code;
  } cases[] = {
      {"DEFINE f:FILE\nCLOSE_FILE f\nWRITE f, 1", E_FILE_NOT_OPEN},
      {"DEFINE f:FILE\nREAD f, x", E_UNDEFINED_NAME},
      {"DEFINE f:FILE\nDEFINE x:INT\nREAD f, x", E_FILE_NOT_OPEN},
      {"DEFINE b:BFILE\nDEFINE x:INT\nGET b, 1, x", E_FILE_NOT_OPEN},
      {"DEFINE b:BFILE\nx = SEEK(b)", E_FILE_NOT_OPEN},
      {"DEFINE f:FILE\nx = EOF(f)", E_FILE_NOT_OPEN},
      {"DEFINE n:INT\nx = OPEN_FILE(n, DIR$ + \"a\", \"W\")", E_TYPE_MISMATCH},
      {"DEFINE f:FILE\nx = OPEN_FILE(f, DIR$ + \"a\", \"X\")", E_SYNTAX},
      {"DEFINE b:BFILE\nDEFINE x:INT\ny = OPEN_FILE(b, DIR$ + \"a\", \"W\")\nPUT b, 0, x", E_NEGATIVE_SIZE},
      {"DEFINE b:BFILE\nPUT b, 1", E_SYNTAX},
      {"CLOSE_FILE", E_SYNTAX},
      {"DEFINE n:INT\nCLOSE_FILE n", E_TYPE_MISMATCH},
      // a stream shared by two variables and closed through one is closed for both
      {"DEFINE f, g:FILE\nx = OPEN_FILE(f, DIR$ + \"s.txt\", \"W\")\ng = f\nCLOSE_FILE f\nWRITE g, 1",
       E_FILE_NOT_OPEN},
  };
  // Each case gets a fresh interpreter and must fail with exactly its code.
  for (const auto &c : cases) {
    TestVantor vm(Program(c.body));
    EXPECT_FALSE(Run(vm)) << c.body;
    EXPECT_EQ(vm.errorCode, c.code) << c.body;
  }
}

// A file still open when the program ends is closed, and what was written reaches the disk.
TEST_F(FilesTest, OpenFilesAreClosedWhenTheProgramEndsOrFails) {
  {
    // The interpreter's lifetime ends with this block, before the file is opened for reading. The
    // division by zero makes the run fail after the WRITE.
    TestVantor vm(Program("DEFINE f:FILE\nx = OPEN_FILE(f, DIR$ + \"kept.txt\", \"W\")\nWRITE f, \"kept\"\ny = 1 / 0\n"));
    EXPECT_FALSE(Run(vm));
  }
  std::ifstream in(Path("kept.txt"));
  std::string line;
  std::getline(in, line);
  // Only the first four characters are compared, since a line ending may follow them.
  EXPECT_EQ(line.substr(0, 4), "kept");
}

TEST_F(FilesTest, FileSystemStatementsAndDirectorySearch) {
  std::ofstream(Path("a.txt")) << "a";
  std::ofstream(Path("b.txt")) << "b";
  // The flag 1 lets COPY_FILE create c.txt but refuses the existing b.txt. b.txt is deleted before
  // the search, so "*.txt" finds a.txt and c.txt. The third FIND_NEXT then returns "". A search
  // with no match gives a handle of 0.
  TestVantor vm(Program(R"(
DEFINE h:INT
copied = COPY_FILE(DIR$ + "a.txt", DIR$ + "c.txt", 1)
refused = COPY_FILE(DIR$ + "a.txt", DIR$ + "b.txt", 1)
made = MAKE_DIR(DIR$ + "sub")
deleted = DELETE_FILE(DIR$ + "b.txt")
h = FIND_OPEN(DIR$ + "*.txt")
n1$ = FIND_NEXT(h)
n2$ = FIND_NEXT(h)
n3$ = FIND_NEXT(h)
FIND_CLOSE h
none = FIND_OPEN(DIR$ + "*.none")
removed = REMOVE_DIR(DIR$ + "sub")
)"));
  ASSERT_TRUE(Run(vm)) << vm.report;
  EXPECT_NE(vm.Evaluate("copied"), 0);
  EXPECT_EQ(vm.Evaluate("refused"), 0);
  EXPECT_NE(vm.Evaluate("made"), 0);
  EXPECT_NE(vm.Evaluate("deleted"), 0);
  EXPECT_NE(vm.Evaluate("h"), 0);
  // The order of matches is not fixed, so the two names are compared as a set.
  EXPECT_EQ((std::set<std::string>{TextOf(vm, "n1$"), TextOf(vm, "n2$")}),
            (std::set<std::string>{"a.txt", "c.txt"}));
  EXPECT_EQ(TextOf(vm, "n3$"), "");
  EXPECT_EQ(vm.Evaluate("none"), 0);
  EXPECT_NE(vm.Evaluate("removed"), 0);
  EXPECT_FALSE(fs::exists(dir_ / "sub"));
  EXPECT_FALSE(fs::exists(dir_ / "b.txt"));
}

// A search handle is checked: one never given out, or closed, is an error, not an address.
TEST_F(FilesTest, SearchHandlesAreChecked) {
  // 12345 and 77 were never given out, and the third body closes a real handle twice. Each case
  // must stop with E_OUT_OF_RANGE.
  for (const char *body : {"x$ = FIND_NEXT(12345)", "FIND_CLOSE 77",
                           "DEFINE h:INT\nh = FIND_OPEN(DIR$ + \"*\")\nFIND_CLOSE h\nFIND_CLOSE h"}) {
    // Ensures "*" matches something, so FIND_OPEN in the third body returns a real handle.
    std::ofstream(Path("one.txt")) << "1";
    TestVantor vm(Program(body));
    EXPECT_FALSE(Run(vm)) << body;
    EXPECT_EQ(vm.errorCode, E_OUT_OF_RANGE) << body;
  }
  // 0 is what FIND_OPEN returns when nothing matches, and closing it runs without error.
  TestVantor zero(Program("FIND_CLOSE 0\n"));
  EXPECT_TRUE(Run(zero)) << zero.report;
}
