// The table of run-time errors is the whole story: the engine raises no code that has no row,
// and every row is a code some statement raises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "interp/errors.h"
#include "interp/vantor.h"

namespace {

// The engine's sources, the table's own files left out.
std::vector<std::string> EngineSources() {
  std::vector<std::string> texts;
  for (const char *dir :
       {"interp", "statements", "gui", "controls", "framework", "host", "startup"}) {
    for (const auto &entry : std::filesystem::recursive_directory_iterator(
             std::string(VANTOR_SOURCE_DIR) + "/" + dir)) {
      std::string path = entry.path().string(), name = entry.path().filename().string();
      bool code = path.size() > 4 &&
                  (path.substr(path.size() - 4) == ".cpp" || path.substr(path.size() - 2) == ".h");
      if (!code || name == "error_list.h" || name == "errors.h" || name == "opcode_names.cpp") {
        continue;
      }
      std::ifstream in(path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      texts.push_back(text.str());
    }
  }
  return texts;
}

// A code is raised only as an ErrorCode, whose values are the table's rows: the failing
// operation takes one, the run keeps one, and no number is turned into one.
static_assert(std::is_same<decltype(Vantor::errorCode), ErrorCode>::value, "the run's code");
static_assert(std::is_same<decltype(&Vantor::Error), std::nullptr_t (Vantor::*)(ErrorCode)>::value,
              "what a failing operation takes");

TEST(ErrorTable, EveryRowIsRaisedAndOnlyRowsAreRaised) {
  std::vector<std::string> sources = EngineSources();
  ASSERT_GT(sources.size(), 100u);
  const std::regex conversion(R"(static_cast<\s*ErrorCode\s*>|\(\s*ErrorCode\s*\)\s*[\w(])");
  for (const std::string &text : sources) {
    EXPECT_FALSE(std::regex_search(text, conversion)) << "a number made into an error code";
  }
  int rows = 0;
  for (size_t i = 0; int code = ErrorCodeAt(i); ++i, ++rows) {
    const std::regex use(std::string("\\b") + ErrorName(code) + "\\b");
    bool raised = false;
    for (const std::string &text : sources) raised = raised || std::regex_search(text, use);
    EXPECT_TRUE(raised) << "error " << code << " (" << ErrorName(code) << ") is raised nowhere";
    EXPECT_NE(ErrorCauses(code), nullptr);
    EXPECT_GT(strlen(ErrorCauses(code)), 10u) << code;
  }
  EXPECT_GT(rows, 50);
}

}  // namespace
