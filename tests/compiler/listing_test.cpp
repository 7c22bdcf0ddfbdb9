// Images back to source, and the round trip: listing a compiled image compiles to that image.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "interp/opcodes.h"
#include "tests/compiler/compiler_test_util.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/file_io.h"
#include "tools/vantorc/keywords.h"

namespace {

// Keywords are listed in upper case with their own spacing; commas lose their spaces; event
// constants and CONSTANT of a name come back as the constant's name, while CONSTANT(5) stays a
// call; comments and Draw are left as written.
TEST(Listing, TokensBecomeKeywordsAndConstantNames) {
  const struct {
    const char *source;
    const char *listing;
  } cases[] = {
      {"print  a, b", "PRINT  a,b"},
      {"for i=1 to 10 step 2", "FOR i = 1 TO 10 STEP 2"},
      {"For i = a To b", "FOR i = a TO b"},
      {"if a then print len(s) else goto x", "IF a THEN PRINT LEN(s) ELSE GOTO x"},
      {"end if", "END_IF"},
      {"x = ev_x + constant(5) + Constant(EVT_SIZE)", "x = EV_X + CONSTANT(5) + EVT_SIZE"},
      {"openconsole", "OPEN_CONSOLE"},
      {"  ' comment LEN(", "  ' comment LEN("},
      {"Draw a, b", "Draw a,b"},
  };
  for (const auto &c : cases) {
    // ListProgram ends every line, the last included, with a newline.
    EXPECT_EQ(ListProgram(CompileOk(c.source)), std::string(c.listing) + "\n") << c.source;
  }
}

TEST(Listing, DamagedTokensAreListedAsTheirBytes) {
  // Each image holds a lead byte 0xFF or 0xFE with a digit byte missing or outside 0xE0 to 0xEF,
  // the range Token writes; such bytes are copied into the listing unchanged.
  const std::string images[] = {"\xFF", "\xFF\xE1", "x = \xFE\xE1", "\xFF\xF0\xE0 a", "x = \xFE\xFF\xEF"};
  for (const std::string &image : images) EXPECT_EQ(ListProgram(image), image + "\n");
}

// Every shipped program: list(compile(p)) compiles to compile(p).
TEST(Listing, RoundTripOfExamplesAndTestPrograms) {
  int programs = 0;
  for (const char *folder : {"examples", "tests/programs"}) {
    std::filesystem::path dir = std::filesystem::path(VANTOR_SOURCE_DIR) / folder;
    // A missing folder is skipped, but the count checked at the end still requires at least three
    // programs.
    if (!std::filesystem::exists(dir)) continue;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".vtb") continue;
      std::string source;
      ASSERT_TRUE(ReadWholeFile(entry.path().string(), &source));
      std::string image = CompileOk(source);
      // Compiling the listing must give the very same bytes, so listing keeps everything the
      // compiler put in the image.
      EXPECT_EQ(CompileOk(ListProgram(image)), image) << entry.path();
      ++programs;
    }
  }
  EXPECT_GE(programs, 3);  // the examples at least
}

// The keyword and constant tables of the language reference are the generated ones.
TEST(Listing, LanguageReferenceHoldsTheGeneratedTables) {
  std::string doc;
  ASSERT_TRUE(ReadWholeFile(std::string(VANTOR_SOURCE_DIR) + "/docs/language.md", &doc));
  // The tables are searched for, not compared with the whole file, since the reference holds other
  // text around them.
  EXPECT_NE(doc.find(KeywordReference()), std::string::npos)
      << "regenerate the tables with: scripts/vantorc keywords";
}

}  // namespace
