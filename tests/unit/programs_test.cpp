// The program tests: every program under tests/programs, compiled and run in the engine,
// against the result its comments expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/guide/guide_examples.h"
#include "tests/unit/test_vantor.h"
#include "tools/vantorc/compiler.h"

namespace fs = std::filesystem;

namespace {

// The programs folder as this build's file functions see it (Wine maps Linux paths to Z:).
fs::path ProgramsFolder() {
  std::string path = VANTOR_PROGRAMS_DIR;
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
  path = "Z:" + path;
#endif
  return fs::path(path);
}

struct Expectation {
  int line = 0;  // 0: the program runs to its end
  int code = 0;
  std::string output;  // the lines it prints, each ended by a line feed
};

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
  return s;
}

Expectation ReadExpectation(const std::string &source) {
  Expectation e;
  std::istringstream lines(source);
  std::string line;
  const std::string error = "' expect error:";
  const std::string output = "' expect: ";
  while (std::getline(lines, line)) {
    line = TrimRight(line);
    if (line.compare(0, error.size(), error) == 0) {
      std::istringstream(line.substr(error.size())) >> e.line >> e.code;
    } else if (line.compare(0, output.size(), output) == 0) {
      e.output += line.substr(output.size()) + "\n";
    } else if (line + " " == output) {
      e.output += "\n";  // an empty line
    }
  }
  return e;
}

}  // namespace

TEST(Programs, EveryProgramGivesItsExpectedResult) {
  std::vector<fs::path> programs;
  for (const auto &entry : fs::directory_iterator(ProgramsFolder())) {
    if (entry.path().extension() == ".vtb") programs.push_back(entry.path());
  }
  std::sort(programs.begin(), programs.end());
  ASSERT_FALSE(programs.empty());
  for (const fs::path &path : programs) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string image;
    std::vector<CompileError> errors;
    ASSERT_TRUE(CompileProgram(source, &image, &errors))
        << (errors.empty() ? "" : FormatCompileError(path.string(), errors[0]));
    Expectation expected = ReadExpectation(source);
    // with what the run remembers between lines, and working everything out from the text
    for (bool caches : {true, false}) {
      SCOPED_TRACE(caches ? "with caches" : "without caches");
      TestVantor vm(image);
      vm.useCaches = caches;
      bool ok = vm.InitAndRun();
      EXPECT_EQ(CompareForm(vm.output), expected.output);
      if (expected.code == 0) {
        EXPECT_TRUE(ok) << vm.report;
      } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(vm.report, "An error has occured\nLine number: " + std::to_string(expected.line) +
                                 "\nPlease contact the program vendor\n" +
                                 std::to_string(expected.code));
      }
    }
  }
}
