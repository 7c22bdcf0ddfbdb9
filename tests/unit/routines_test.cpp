// Routines in-process: the event entry with a fake message, result kinds, the control stack
// after jumps, and the end statement inside a routine.
#include <gtest/gtest.h>

#include "tests/unit/test_vantor.h"
#include "tools/vantorc/compiler.h"

namespace {

std::string Compile(const std::string &source) {
  std::string image;
  std::vector<CompileError> errors;
  EXPECT_TRUE(CompileProgram(source, &image, &errors)) << source;
  return image;
}

// The handler routine copies the event slots into globals and returns 5.
const char kEventProgram[] =
    "DEFINE message, control, notify, wparam, lparam, x, y, menu:INT\n"
    "END\n"
    "OnMain:\n"
    "message = EV_MESSAGE\n"
    "control = EV_CONTROL_ID\n"
    "notify = EV_NOTIFY_CODE\n"
    "wparam = EV_WPARAM\n"
    "lparam = EV_LPARAM\n"
    "x = EV_X\n"
    "y = EV_Y\n"
    "menu = EV_MENU_ID\n"
    "RETURN 5\n";

struct EventCase {
  const char *what;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  int32_t message_, control, notify, wparam, lparam, x, y, menu;
};

// A window's messages as the routine sees them (the message's own point is 7, 8); the slots
// start at 77, which control and notify keep where a message does not set them.
const EventCase kEvents[] = {
    {"button click", 0x111, (3u << 16) | 2025, 0x1234, EVT_CONTROL, 1, 3, int32_t((3u << 16) | 2025), 0x1234, 7, 8, 0},
    {"menu pick", 0x111, 2030, 0, EVT_MENU_PICK, 77, 77, 2030, 0, 7, 8, 6},
    {"scroll", 0x115, (40u << 16) | 5, 0, 0x115, 0, 77, 5, 40, 7, 8, 0},
    {"mouse", 0x201, 1, (20 << 16) | 10, 0x201, 77, 77, 1, 1, 10, 20, 0},
    {"size", EVT_SIZE, 0, 0, EVT_SIZE, 77, 77, 0, 0, 7, 8, 0},
};

}  // namespace

TEST(EventRoutine, SlotsHoldTheEventInsideAndTheirOldValuesAfter) {
  for (const EventCase &e : kEvents) {
    SCOPED_TRACE(e.what);
    TestVantor vm(Compile(kEventProgram));
    ASSERT_TRUE(vm.InitAndRun());
    int window = 0;  // stands for a window object: the entry never looks inside it
    for (int slot : {EV_MESSAGE, EV_CONTROL_ID, EV_NOTIFY_CODE, EV_X}) vm.constants[slot] = 77;
    uint32_t line = vm.currentLine;
    Vantor::EventMessage msg{0, e.message, e.wParam, e.lParam, 0, 7, 8};
    EXPECT_EQ(vm.RunEventRoutine(&window, &msg, "OnMain"), 5);
    EXPECT_EQ(vm.errorCode, 0);
    EXPECT_EQ(ValueOf<int32_t>(vm, "message"), e.message_);
    EXPECT_EQ(ValueOf<int32_t>(vm, "control"), e.control);
    EXPECT_EQ(ValueOf<int32_t>(vm, "notify"), e.notify);
    EXPECT_EQ(ValueOf<int32_t>(vm, "wparam"), e.wparam);
    EXPECT_EQ(ValueOf<int32_t>(vm, "lparam"), e.lparam);
    EXPECT_EQ(ValueOf<int32_t>(vm, "x"), e.x);
    EXPECT_EQ(ValueOf<int32_t>(vm, "y"), e.y);
    if (e.menu != 0) {
      EXPECT_EQ(ValueOf<int32_t>(vm, "menu"), e.menu);
    }
    for (int slot : {EV_MESSAGE, EV_CONTROL_ID, EV_NOTIFY_CODE, EV_X}) EXPECT_EQ(vm.constants[slot], 77);
    EXPECT_EQ(vm.currentLine, line);
    EXPECT_EQ(vm.controlDepth, 0);
    EXPECT_TRUE(vm.scopeStack.IsEmpty());
  }
}

// Windows takes the handler's answer as a 32-bit number, whatever type of number it returned.
TEST(EventRoutine, AnyNumberTheHandlerReturnsIsItsAnswer) {
  const struct {
    const char *returned;
    int32_t answer;
  } cases[] = {
      {"5", 5},          {"EV_WPARAM * 7", 42}, {"big", 5},     {"2.9", 2},
      {"-1.5", -1},      {"small", 3},          {"\"text\"", 0}, {"", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.returned);
    TestVantor vm(Compile(std::string("DEFINE big:INT64\nDEFINE small:FLOAT\nbig = 4294967301\n"
                                      "small = 3.75\nEND\nOnMain:\nRETURN ") +
                          c.returned + "\n"));
    ASSERT_TRUE(vm.InitAndRun());
    int window = 0;
    Vantor::EventMessage msg{0, 0x400, 6, 0, 0, 0, 0};
    EXPECT_EQ(vm.RunEventRoutine(&window, &msg, "OnMain"), c.answer);
    EXPECT_EQ(vm.errorCode, 0);
  }
}

TEST(EventRoutine, NothingRunsWhileAnErrorIsPendingOrWithoutARoutine) {
  TestVantor vm(Compile(kEventProgram));
  ASSERT_TRUE(vm.InitAndRun());
  int window = 0;
  Vantor::EventMessage msg{0, 0x111, 2025, 1, 0, 0, 0};
  EXPECT_EQ(vm.RunEventRoutine(nullptr, &msg, "OnMain"), 0);
  EXPECT_EQ(vm.RunEventRoutine(&window, &msg, "NoRoutine"), 0);
  EXPECT_EQ(vm.errorCode, E_LABEL_NOT_FOUND);
  vm.errorCode = E_SYNTAX;
  EXPECT_EQ(vm.RunEventRoutine(&window, &msg, "OnMain"), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "message"), 0);
}

// A routine's RETURN value arrives in the result variable its type names.
TEST(Routines, ReturnValuesBySystemResultVariable) {
  TestVantor vm(Compile(
      "DECLARE Seven()\nDECLARE Text()\nDEFINE k:INT\nDEFINE s:STRING\nk = Seven()\n"
      "s = Text()\nEND\nSeven:\nRETURN 7\nText:\nRETURN \"seven\"\n"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "k"), 7);
  EXPECT_EQ(TextOf(vm, "s"), "seven");
  Statement *st = vm.NewStatement(kMaxArgs);
  st->opcode = OP_CALL;
  st->count = 1;
  snprintf(st->args[0], kArgSlotSize, "Seven");
  st->kinds[0] = KIND_NAME;
  ASSERT_NE(vm.Call(st), nullptr);
  EXPECT_EQ(st->resultKind, T_INT);
  EXPECT_EQ(ValueOf<int32_t>(vm, "SYSTEM_INT0"), 7);
  snprintf(st->args[0], kArgSlotSize, "Text");
  ASSERT_NE(vm.Call(st), nullptr);
  EXPECT_EQ(st->resultKind, T_STRING);
  EXPECT_EQ(TextOf(vm, "SYSTEM_STRING0"), "seven");
  vm.FreeStatement(st);
}

// Jumps out of a SELECT body drop its frame; other frames stay until their end or a RETURN.
TEST(Routines, ControlStackAfterJumpsAndReturns) {
  TestVantor select(Compile("SELECT 1\nCASE 1\nGOTO Out\nEND SELECT\nOut:\nEND\n"));
  EXPECT_TRUE(select.InitAndRun());
  EXPECT_EQ(select.controlDepth, 0);
  TestVantor loops(Compile("R\nEND\nR:\nWHILE 1\nDO\nSELECT 1\nCASE 1\nRETURN\nEND SELECT\nUNTIL 1\nWEND\n"));
  EXPECT_TRUE(loops.InitAndRun()) << loops.report;
  EXPECT_EQ(loops.controlDepth, 0);
  EXPECT_EQ(loops.currentLine, 2u);  // the END after the call ran
}

// END inside a routine ends the call and the program, quietly; its locals are released.
TEST(Routines, EndInsideARoutineEndsTheProgram) {
  TestVantor vm(Compile("DEFINE after:INT\nR\nafter = 1\nEND\nR:\nDEFINE local:INT\nEND\n"));
  EXPECT_TRUE(vm.InitAndRun());
  EXPECT_EQ(vm.reports, 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "after"), 0);
  EXPECT_TRUE(vm.scopeStack.IsEmpty());
}

// A local hides a global of the same name; a global is visible where no local hides it.
TEST(Routines, LocalsHideGlobals) {
  TestVantor vm(Compile("DEFINE g, h:INT\ng = 1\nh = 2\nR\nEND\nR:\nDEFINE g:INT\ng = 10\nh = g + h\nRETURN\n"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "g"), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "h"), 12);
}

namespace {

// A use of a parameter the call left unbound: the error it stops with on the routine's line,
// or 0 and what it prints.
struct UnboundCase {
  const char *use;
  int error;
  const char *output;
};

const UnboundCase kUnboundUses[] = {
    {"r.y = 1", E_UNDEFINED_NAME, ""},
    {"PRINT r.x", E_UNDEFINED_NAME, ""},
    {"PRINT LEN(r.x) + 1", E_UNDEFINED_NAME, ""},
    {"q = r", E_ASSIGN_TYPE, ""},
    {"r = q", E_ASSIGN_TYPE, ""},
    {"a[1] = 5", E_OUT_OF_RANGE, ""},
    {"PRINT a[0]", E_OUT_OF_RANGE, ""},
    {"p = 5", E_ASSIGN_TYPE, ""},
    {"PRINT #p", E_UNDEFINED_NAME, ""},
    {"OPEN_FILE f, \"unbound.txt\", \"W\"", E_TYPE_MISMATCH, ""},
    {"OPEN_FILE b, \"unbound.txt\", \"W\"", E_TYPE_MISMATCH, ""},
    {"WRITE f, \"x\"", E_FILE_NOT_OPEN, ""},
    {"CLOSE_FILE f", 0, "done\n"},
    {"FREE_MEM m", 0, "done\n"},
    {"MEM_WRITE m, q, 0", 0, "done\n"},
    {"G a, p, m, f, w, d, r, b", 0, "G\ndone\n"},
#ifdef _WIN32
    {"WINDOW_OPEN w, 0, 0, 99, 99, 0, 0, \"w\", H", E_TYPE_MISMATCH, ""},
    {"DIALOG_CREATE d, 0, 0, 99, 99, 0, 0, \"d\", H", E_TYPE_MISMATCH, ""},
    {"WINDOW_CLOSE w", E_NULL_WINDOW, ""},
#endif
};

}  // namespace

// Parameters of every kind that the call left without an argument fail cleanly where they
// are used, or do nothing where that is the statement's rule for a variable holding nothing.
TEST(Routines, UnboundParametersFailCleanlyWhereUsed) {
  for (const UnboundCase &c : kUnboundUses) {
    SCOPED_TRACE(c.use);
    const std::string params =
        "(a[]:INT, p:POINTER, m:MEMORY, f:FILE, w:WINDOW, d:DIALOG, r:P, b:BFILE)\n";
    std::string source = "TYPE P\nDEFINE x, y:INT\nEND TYPE\nDEFINE q:P\nDECLARE F" + params +
                         "DECLARE G" + params + "F\nPRINT \"done\"\nEND\nF:\n" + c.use +
                         "\nRETURN\nG:\nPRINT \"G\"\nRETURN\nH:\nRETURN 0\n";
    for (bool caches : {true, false}) {
      TestVantor vm(Compile(source));
      vm.useCaches = caches;
      bool ok = vm.InitAndRun();
      EXPECT_EQ(ok, c.error == 0) << vm.report;
      if (c.error != 0) {
        EXPECT_EQ(vm.report, "An error has occured\nLine number: 11\nPlease contact the program vendor\n" +
                                 std::to_string(c.error));
      }
      EXPECT_EQ(vm.output, c.output);
    }
  }
}
