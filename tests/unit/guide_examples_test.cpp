// The guide's example programs: each compiles without a warning, and each console example prints
// what the guide shows, given the input the guide shows, in a folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/guide/guide_examples.h"
#include "tests/unit/test_vantor.h"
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

// Runs the example in a fresh folder, so that the files it writes meet none of another's;
// value.csv, when it writes one, into *valueFile.
void ExpectShownOutput(const GuideExample &e, const std::string &image, bool caches,
                       std::string *valueFile = nullptr) {
  fs::path folder = fs::temp_directory_path() / ("vantor-guide-" + e.name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::path before = fs::current_path();
  fs::current_path(folder);
  TestVantor vm(image);
  vm.useCaches = caches;
  vm.input = e.input;
  bool ok = vm.InitAndRun();
  if (valueFile != nullptr) {
    std::ifstream written(folder / "value.csv", std::ios::binary);
    valueFile->assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
  }
  fs::current_path(before);
  fs::remove_all(folder);
  EXPECT_TRUE(ok) << vm.report;
  EXPECT_EQ(CompareForm(vm.output), CompareForm(e.output));
}

}  // namespace

TEST(Guide, EveryExampleCompilesCleanlyAndPrintsWhatTheGuideShows) {
  std::vector<GuideExample> examples = ReadGuideExamples(SourceFolder("docs/guide"));
  ASSERT_FALSE(examples.empty());
  int console = 0;
  for (const GuideExample &e : examples) {
    SCOPED_TRACE(e.where);
    std::string image;
    std::vector<CompileError> errors;
    ASSERT_TRUE(CompileProgram(e.source, &image, &errors))
        << FormatCompileError(e.where, errors[0]);
    for (const CompileError &w : CheckProgram(e.source)) {
      ADD_FAILURE() << "warning " << w.line << ":" << w.column << ": " << w.message;
    }
    if (e.window) continue;  // the engine runs these, in the end-to-end tests
    for (bool caches : {true, false}) {
      SCOPED_TRACE(caches ? "with caches" : "without caches");
      ExpectShownOutput(e, image, caches);
    }
    ++console;
  }
  std::cout << "guide: " << examples.size() << " example programs, " << console
            << " of them console programs run here\n";
}

// examples/csv.vtb: the file it writes is read back into records, and what it reports and
// writes follows from every line of it, the last included.
TEST(Guide, CsvExampleReadsBackEveryItemItWrote) {
  std::ifstream in(SourceFolder("examples/csv.vtb"), std::ios::binary);
  std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  GuideExample e;
  e.name = "csv";
  e.source = source;
  e.output =
      "item        count   price    value\n"
      "pencil      120    0.35    42.00\n"
      "notebook     40    2.50   100.00\n"
      "eraser       75    0.60    45.00\n"
      "ruler        18    1.25    22.50\n"
      "total                       209.50\n";
  std::string image;
  std::vector<CompileError> errors;
  ASSERT_TRUE(CompileProgram(source, &image, &errors));
  EXPECT_TRUE(CheckProgram(source).empty());
  std::string written;
  ExpectShownOutput(e, image, true, &written);
  EXPECT_EQ(CompareForm(written), "name,value\npencil,42.00\nnotebook,100.00\neraser,45.00\nruler,22.50\n");
}
