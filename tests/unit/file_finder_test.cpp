// Directory search in a folder the test makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "interp/file_finder.h"

namespace fs = std::filesystem;

namespace {

// Calls FindNext until it returns false and records the current name after every call, including
// the last. As the later check on c.dat shows, the final match is still current when FindNext
// returns false.
std::set<std::string> AllNames(CFileFinder &finder) {
  std::set<std::string> names;
  bool more;
  do {
    more = finder.FindNext();
    names.insert(finder.CurrentName().Text());
  } while (more);
  return names;
}

class FileFinderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The folder name takes gtest's random seed. It is emptied first so that names left from an
    // earlier run cannot join the matches.
    dir_ = fs::temp_directory_path() / ("vantor-finder-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char *name : {"a.txt", "b.txt", "c.dat"}) std::ofstream(dir_ / name) << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Joins a mask such as "*.txt" onto the test folder.
  std::string Pattern(const char *mask) { return (dir_ / mask).string(); }
  fs::path dir_;
};

}  // namespace

TEST_F(FileFinderTest, ListsExactlyTheMatches) {
  CFileFinder finder;
  ASSERT_TRUE(finder.FindFirst(Pattern("*.txt").c_str()));
  EXPECT_STREQ(finder.CurrentName().Text(), "");  // nothing current before the first FindNext
  EXPECT_EQ(AllNames(finder), (std::set<std::string>{"a.txt", "b.txt"}));
  EXPECT_NE(std::string(finder.FullPath()).find("*.txt"), std::string::npos);
  ASSERT_TRUE(finder.FindFirst(Pattern("c.*").c_str()));  // a second search replaces the first
  EXPECT_FALSE(finder.FindNext());  // the first match is also the last
  EXPECT_STREQ(finder.CurrentName().Text(), "c.dat");
}

TEST_F(FileFinderTest, NoMatchAndMissingFolder) {
  CFileFinder finder;
  EXPECT_FALSE(finder.FindFirst(Pattern("*.none").c_str()));
  // A missing folder fails like a pattern with no match. Afterwards FindNext is false and no name
  // is current.
  EXPECT_FALSE(finder.FindFirst(Pattern("missing/*.txt").c_str()));
  EXPECT_FALSE(finder.FindNext());
  EXPECT_STREQ(finder.CurrentName().Text(), "");
}

TEST_F(FileFinderTest, NoPatternListsTheCurrentFolder) {
  fs::path previous = fs::current_path();
  // A null pattern searches the current directory, so the test moves there and moves back before
  // checking.
  fs::current_path(dir_);
  CFileFinder finder;
  ASSERT_TRUE(finder.FindFirst(nullptr));
  std::set<std::string> names = AllNames(finder);
  fs::current_path(previous);
  // Only membership is checked, not the whole set of names returned.
  EXPECT_EQ(names.count("a.txt"), 1u);
  EXPECT_EQ(names.count("c.dat"), 1u);
}
