// The guide's example programs: each compiles without a warning, and each console example, run
// with vantor-host as a reader runs it, prints what the guide shows, given the input the guide
// shows, in a folder of its own.
#include "tests/guide/guide_examples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "tools/vantorc/compiler.h"

namespace fs = std::filesystem;

namespace {

// A source folder as this build's file functions see it (Wine maps Linux paths to Z:).
std::string SourceFolder(const std::string &relative) {
  std::string path = std::string(VANTOR_SOURCE_DIR) + "/" + relative;
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
  path = "Z:" + path;
#endif
  return path;
}

std::string ReadFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compiles without an error and without a warning.
void ExpectCleanCompile(const std::string &where, const std::string &source) {
  std::string image;
  std::vector<CompileError> errors;
  EXPECT_TRUE(CompileProgram(source, &image, &errors))
      << (errors.empty() ? "" : FormatCompileError(where, errors[0]));
  for (const CompileError &w : CheckProgram(source)) {
    ADD_FAILURE() << where << ": warning " << w.line << ":" << w.column << ": " << w.message;
  }
}

#ifndef _WIN32
// Runs the example with vantor-host in a fresh folder, so that the files it writes meet none of
// another's (nor those of a test run of another checkout at the same time); a file it leaves
// there, when asked, into *left.
void ExpectShownOutput(const GuideExample &e, bool caches, const char *leftName = nullptr,
                       std::string *left = nullptr) {
  fs::path folder = fs::temp_directory_path() /
                    ("vantor-guide-" + std::to_string(getpid()) + "-" + e.name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "prog.vtb", std::ios::binary) << e.source;
  std::ofstream(folder / "input.txt", std::ios::binary) << e.input;
  std::string command = "cd '" + folder.string() + "' && " VANTOR_HOST_EXE +
                        std::string(caches ? "" : " --uncached") +
                        " prog.vtb < input.txt > output.txt 2> errors.txt";
  int status = system(command.c_str());
  EXPECT_EQ(status, 0) << ReadFile(folder / "errors.txt");
  EXPECT_EQ(CompareForm(ReadFile(folder / "output.txt")), CompareForm(e.output));
  if (left != nullptr) *left = ReadFile(folder / leftName);
  fs::remove_all(folder);
}
#endif

}  // namespace

TEST(Guide, EveryExampleCompilesCleanlyAndPrintsWhatTheGuideShows) {
  std::vector<GuideExample> examples = ReadGuideExamples(SourceFolder("docs/guide"));
  ASSERT_FALSE(examples.empty());
  int console = 0;
  for (const GuideExample &e : examples) {
    SCOPED_TRACE(e.where);
    ExpectCleanCompile(e.where, e.source);
    if (e.window) continue;  // the engine runs these, in the end-to-end tests
    ++console;
#ifndef _WIN32
    for (bool caches : {true, false}) {
      SCOPED_TRACE(caches ? "with caches" : "without caches");
      ExpectShownOutput(e, caches);
    }
#endif
  }
  std::cout << "guide: " << examples.size() << " example programs, " << console
            << " of them console programs\n";
}

// examples/csv.vtb: the file it writes is read back into records, and what it reports and
// writes follows from every line of it, the last included.
TEST(Guide, CsvExampleReadsBackEveryItemItWrote) {
  GuideExample e;
  e.name = "csv";
  e.source = ReadFile(SourceFolder("examples/csv.vtb"));
  ExpectCleanCompile("examples/csv.vtb", e.source);
#ifndef _WIN32
  e.output =
      "item        count   price    value\n"
      "pencil      120    0.35    42.00\n"
      "notebook     40    2.50   100.00\n"
      "eraser       75    0.60    45.00\n"
      "ruler        18    1.25    22.50\n"
      "total                       209.50\n";
  std::string written;
  ExpectShownOutput(e, true, "value.csv", &written);
  EXPECT_EQ(CompareForm(written),
            "name,value\npencil,42.00\nnotebook,100.00\neraser,45.00\nruler,22.50\n");
#endif
}
