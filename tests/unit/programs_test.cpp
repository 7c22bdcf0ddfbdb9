// The program tests: every program under tests/programs, compiled and run in the engine,
// against the result its comments expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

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
};

Expectation ReadExpectation(const std::string &source) {
  Expectation e;
  std::istringstream lines(source);
  std::string line;
  const std::string marker = "' expect error:";
  while (std::getline(lines, line)) {
    size_t at = line.find(marker);
    if (at != std::string::npos) std::istringstream(line.substr(at + marker.size())) >> e.line >> e.code;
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
    TestVantor vm(image);
    bool ok = vm.InitAndRun();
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
