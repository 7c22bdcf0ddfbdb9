// The committed editor grammar is the one generated from the engine's tables.
#include "tools/vantorc/grammar.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/vantorc/file_io.h"

namespace {

TEST(Grammar, TheCommittedGrammarIsTheGeneratedOne) {
  std::string grammar;
  std::string path =
      std::string(VANTOR_SOURCE_DIR) + "/editors/vscode/syntaxes/vantor.tmLanguage.json";
  ASSERT_TRUE(ReadWholeFile(path, &grammar));
  EXPECT_TRUE(grammar == TextMateGrammar()) << "regenerate it with: scripts/vantorc grammar > "
                                               "editors/vscode/syntaxes/vantor.tmLanguage.json";
}

}  // namespace
