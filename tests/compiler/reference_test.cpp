// The statement reference: every statement of the catalogue has its signature, the committed
// docs/reference.md is the generated one, and every example in it compiles.
#include "tools/vantorc/reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/opcodes.h"
#include "interp/signatures.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/file_io.h"

namespace {

// Built or not yet (handler NotBuilt), every statement has its signature from the start.
TEST(Reference, EveryStatementOfTheCatalogueHasASignature) {
  struct Statement {
    int opcode;
    const char *opName;
    const char *handler;
  };
  const Statement catalogue[] = {
#define VANTOR_CATALOGUE_ROW(number, opName, handler, ...) {number, #opName, #handler},
      VANTOR_CATALOGUE(VANTOR_CATALOGUE_ROW)
#undef VANTOR_CATALOGUE_ROW
  };
  for (const Statement &st : catalogue) {
    const Signature *s = FindSignature(st.opcode);
    ASSERT_NE(s, nullptr) << st.opName << " (handler " << st.handler << ") has no signature";
    EXPECT_STREQ(s->name, st.opName);
  }
  size_t count;
  Signatures(&count);
  EXPECT_EQ(sizeof catalogue / sizeof catalogue[0], count) << "a signature of no statement";
}

TEST(Reference, ArgumentCountsFollowTheNotation) {
  struct Case {
    const char *notation;
    int least, most;
  } cases[] = {
      {"", 0, 0},
      {"x:number", 1, 1},
      {"text:STRING, start:number[, length:number]", 2, 3},
      {"[start:number, ]text:STRING, search:STRING", 2, 3},
      {"title:STRING[, parent:window[, open:number]]", 1, 3},
      {"[foreground:number][, background:number]", 0, 2},
      {"file:FILE, target:variable...", 2, 25},
      {"[value:value...]", 0, 25},
  };
  for (const Case &c : cases) {
    int least = -1, most = -1;
    ArgumentRange(c.notation, &least, &most);
    EXPECT_EQ(least, c.least) << c.notation;
    EXPECT_EQ(most, c.most) << c.notation;
  }
}

TEST(Reference, TheCommittedFileIsTheGeneratedOne) {
  std::string doc;
  ASSERT_TRUE(ReadWholeFile(std::string(VANTOR_SOURCE_DIR) + "/docs/reference.md", &doc));
  EXPECT_TRUE(doc == StatementReference())
      << "regenerate it with: scripts/vantorc reference > docs/reference.md";
}

// Each example compiles, and as a statement line its argument count fits its signature.
TEST(Reference, EveryExampleCompilesWithinItsArgumentRange) {
  size_t count;
  const Signature *all = Signatures(&count);
  for (size_t i = 0; i < count; ++i) {
    std::string image;
    std::vector<CompileError> errors;
    EXPECT_TRUE(CompileProgram(all[i].example, &image, &errors))
        << all[i].name << ": " << (errors.empty() ? "" : errors[0].message);
    std::vector<CompileError> warnings = CheckProgram(all[i].example);
    for (const CompileError &w : warnings) {
      EXPECT_EQ(w.message.find("argument"), std::string::npos) << all[i].name << ": " << w.message;
    }
  }
}

}  // namespace
