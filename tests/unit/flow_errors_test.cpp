// The errors of blocks, loops and routines: small failing programs with the line and code
// they stop at.
#include <gtest/gtest.h>

#include "tests/unit/test_vantor.h"
#include "tools/vantorc/compiler.h"

namespace {

// One program that the compiler accepts but that the interpreter stops on while running, with the
// place and the reason it must stop at.
struct FailingProgram {
  const char *source;
  // The 1-based source line the report must name; a value of 0 or less means the run must produce
  // no report at all.
  int line;
  int code;
};

// Every entry must compile, so each error here is found only at run time. Blocks left open are
// reported at their opening line (an unmatched IF at 1), but an unmatched ELSE is reported at its
// own line (3 in its entry). An error raised inside a routine names the routine's line, not the
// line of the call.
const FailingProgram kFailing[] = {
    {"IF 0\nx = 1\n", 1, E_IF_WITHOUT_END},
    {"IF 1\nx = 1\nELSE\nx = 2\n", 3, E_ELSE_WITHOUT_END},
    {"SELECT 1\nCASE 1\n", 1, E_SELECT_WITHOUT_END},
    {"x = 1\nCASE 1\n", 2, E_CASE_OUTSIDE_SELECT},
    {"DO\nCASE ELSE\nUNTIL 1\n", 2, E_CASE_OUTSIDE_SELECT},
    {"END SELECT\n", 1, E_ENDSELECT_WITHOUT_SELECT},
    {"WHILE 1\nx = 1\n", 1, E_WHILE_WITHOUT_END},
    {"DO\nWEND\nUNTIL 1\n", 2, E_WEND_WITHOUT_WHILE},
    {"UNTIL 1\n", 1, E_UNTIL_WITHOUT_DO},
    {"DO\nx = 1\n", 1, E_DO_WITHOUT_UNTIL},
    {"DO 1\nUNTIL 1\n", 1, E_SYNTAX},
    {"GOTO Nowhere\n", 1, E_LABEL_NOT_FOUND},
    {"DEFINE v:INT\nGOTO v\n", 2, E_TYPE_MISMATCH},
    {"DEFINE v:FLOAT\nFOR v = 1 TO 2\nNEXT v\n", 2, E_NOT_INTEGER},
    // counters of other integer types are refused, also where their range ends
    {"DEFINE v:WORD\nFOR v = 65534 TO 65535\nNEXT v\n", 2, E_NOT_INTEGER},
    {"DEFINE v:CHAR\nFOR v = 254 TO 255\nNEXT v\n", 2, E_NOT_INTEGER},
    {"DEFINE v:INT64\nFOR v = 1 TO 2\nNEXT v\n", 2, E_NOT_INTEGER},
    {"DEFINE v:INT\nNEXT v\n", 2, E_TYPE_MISMATCH},
    {"DEFINE s:STRING\nNEXT s\n", 2, E_TYPE_MISMATCH},
    {"RETURN\n", 1, E_RETURN_WITHOUT_CALL},
    {"WHILE 1\nDO\nRETURN 5\nUNTIL 1\nWEND\n", 3, E_RETURN_WITHOUT_CALL},
    {"CALL Nowhere\n", 1, E_LABEL_NOT_FOUND},
    {"DEFINE v:INT\nCALL v\n", 2, E_TYPE_MISMATCH},
    {"DECLARE R(a:INT)\nDECLARE R(b:INT)\nEND\nR:\nRETURN\n", 2, E_ALREADY_DECLARED},
    {"DECLARE R(a:CHAR)\nR 1\nEND\nR:\nRETURN\n", 2, E_BAD_PARAM_TYPE},
    {"DECLARE R(a:INT)\nR \"text\"\nEND\nR:\nRETURN\n", 2, E_TYPE_MISMATCH},
    {"DECLARE R(a[]:INT)\nDEFINE v:INT\nR v\nEND\nR:\nRETURN\n", 3, E_TYPE_MISMATCH},
    {"DECLARE R(a)\nEND\nR:\nRETURN\n", 1, E_SYNTAX},
    {"DECLARE Q(a:INT)\n", 1, E_UNDEFINED_NAME},
    {"DECLARE R\n", 1, E_SYNTAX},
    {"DECLARE \"nolibrary.dll\", F(a:INT)\n", 1, E_LIBRARY_NOT_LOADED},
    {"WAIT_UNTIL\n", 1, E_SYNTAX},
    // an error inside a routine is reported on its own line, also inside a RETURN value
    {"DECLARE R(a:INT)\nk = R(0)\nEND\nR:\nRETURN 1 / a\n", 5, E_DIVISION_BY_ZERO},
    {"R\nEND\nR:\nx = 1 / 0\nRETURN\n", 4, E_DIVISION_BY_ZERO},
};

}  // namespace

TEST(FlowErrors, EachFailingProgramStopsAtItsLineWithItsCode) {
  for (const FailingProgram &p : kFailing) {
    // All programs share one test, so a failure is labelled with the source that caused it.
    SCOPED_TRACE(p.source);
    std::string image;
    std::vector<CompileError> errors;
    // An ASSERT inside the loop ends the whole test at the first program that does not compile;
    // the later entries are then not run.
    ASSERT_TRUE(CompileProgram(p.source, &image, &errors));
    TestVantor vm(image);
    EXPECT_FALSE(vm.InitAndRun());
    EXPECT_EQ(vm.errorCode, p.code);
    if (p.line > 0) {
      // The report must match exactly, its spelling included, with the code on the last line; for
      // "RETURN\n" that is "Line number: 1" followed by the number of E_RETURN_WITHOUT_CALL.
      EXPECT_EQ(vm.report, "An error has occured\nLine number: " + std::to_string(p.line) +
                               "\nPlease contact the program vendor\n" + std::to_string(p.code));
    } else {
      EXPECT_EQ(vm.reports, 0);
    }
    // The scope stack must be empty after the failure, even for programs that stop inside nested
    // WHILE and DO loops or inside a called routine.
    EXPECT_TRUE(vm.scopeStack.IsEmpty());
  }
}
