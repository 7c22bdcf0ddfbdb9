// The opcode catalogue and the error table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/unit/test_vantor.h"

// Every number below kOpcodeLimit must have a handler, and named rows must end exactly at 249.
// Every nameless number must hold NotBuilt, so dispatch never meets a null pointer.
TEST(Opcodes, EveryOpcodeOfTheTableHasANameAndAHandler) {
  TestVantor vm("");
  std::set<std::string> names;
  for (int i = 0; i < kOpcodeLimit; ++i) {
    // 0-248 are rows; a number without a row runs nothing
    ASSERT_EQ(OpcodeName(i) == nullptr, i >= 249) << i;
    ASSERT_NE(vm.handlers[i], nullptr) << i;
    if (OpcodeName(i) == nullptr) {
      EXPECT_TRUE(vm.handlers[i] == &Vantor::NotBuilt) << i;
      continue;
    }
    std::string name = OpcodeName(i);
    // NOP names several reserved rows, so only the other names must be unique; 208 distinct ones
    // are counted.
    if (name != "NOP") {
      EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    }
  }
  EXPECT_EQ(names.size(), 208u);
}

TEST(Opcodes, ReservedAndClosingOpcodesAreNoOps) {
  TestVantor vm("");
  // Each listed number must hold the shared Nop handler rather than NotBuilt, while OP_END keeps
  // its own End handler.
  for (int i : {7, 35, 57, 67, 75, 140, 156, 167, 169, 170, 172, 183, 218, 228, 237, 239, 247}) {
    EXPECT_TRUE(vm.handlers[i] == &Vantor::Nop) << i;
  }
  EXPECT_TRUE(vm.handlers[OP_END] == &Vantor::End);
  // HandlerOf also answers for numbers past the named rows, giving NotBuilt for them.
  EXPECT_TRUE(vm.HandlerOf(249) == &Vantor::NotBuilt);
  EXPECT_TRUE(vm.HandlerOf(255) == &Vantor::NotBuilt);
}

// A statement that waits, opens a window of its own or calls out runs after what was drawn is
// shown; the others, shared handlers included, run their handler as it is.
TEST(Opcodes, WaitingStatementsShowDrawingsFirst) {
  TestVantor vm("");
  struct Case {
    int opcode;
    // Handlers are compared as member pointers, so a wrapped opcode must hold the ShowingDrawings
    // instance of exactly its own handler; SetDrawState serves two opcodes unwrapped.
    Vantor::Handler handler;
  } cases[] = {
      {OP_INPUT, &Vantor::ShowingDrawings<&Vantor::Input>},
      {OP_EVENT_WAIT, &Vantor::ShowingDrawings<&Vantor::EventWait>},
      {OP_FILE_DIALOG, &Vantor::ShowingDrawings<&Vantor::FileDialog>},
      {OP_CALL_EXTERNAL, &Vantor::ShowingDrawings<&Vantor::CallExternal>},
      {OP_PRINT, &Vantor::Print},
      {OP_WINDOW_OPEN, &Vantor::WindowOpen},
      {OP_SET_BACK_MODE, &Vantor::SetDrawState},
      {OP_SET_PEN_COLOR, &Vantor::SetDrawState},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(vm.handlers[c.opcode] == c.handler) << OpcodeName(c.opcode);
  }
}

TEST(Opcodes, NamesAndKeywords) {
  EXPECT_STREQ(OpcodeName(44), "CALL");
  EXPECT_STREQ(OpcodeName(120), "CALL_EXTERNAL");
  EXPECT_STREQ(OpcodeName(35), "NOP");
  // Lookup ignores case and accepts both spellings for 7; "NOP" gives -1 although row 35 is named
  // NOP, so no-op rows cannot be reached by name.
  EXPECT_EQ(OpcodeByName("end_if"), 7);
  EXPECT_EQ(OpcodeByName("ENDIF"), 7);
  EXPECT_EQ(OpcodeByName("OpenConsole"), 76);
  EXPECT_EQ(OpcodeByName("print"), 0);
  EXPECT_EQ(OpcodeByName("NOP"), -1);
  EXPECT_EQ(OpcodeByName("PRINTX"), -1);
  EXPECT_EQ(OpcodeByName(""), -1);
}

TEST(Errors, NamesFromTheOneTable) {
  EXPECT_STREQ(ErrorName(1), "E_SYNTAX");
  EXPECT_STREQ(ErrorName(18), "E_UNBALANCED");
  EXPECT_STREQ(ErrorName(68), "E_DUPLICATE_CONTROL_ID");
  // The error table has gaps, such as 3, and stops at 68, and a code without a row yields nullptr.
  EXPECT_EQ(ErrorName(0), nullptr);
  EXPECT_EQ(ErrorName(3), nullptr);
  EXPECT_EQ(ErrorName(69), nullptr);
  EXPECT_EQ(E_ARG_COUNT, 56);
}

TEST(Constants, InitialValuesAndNames) {
  TestVantor vm("");
  EXPECT_EQ(vm.constants[23], 0x203);
  // The stored constant is signed with its top bit set, so it is compared as uint32_t.
  EXPECT_EQ(static_cast<uint32_t>(vm.constants[12]), 0x80000000u);
  EXPECT_EQ(vm.constants[213], -2);
  EXPECT_EQ(vm.constants[239], -105);
  EXPECT_EQ(vm.constants[490], EVT_ERASE_BACKGROUND);
  EXPECT_EQ(vm.constants[496], 0xF);
  EXPECT_EQ(vm.constants[497], 0);
  // ConstantByName ignores case and returns the constant's index, not its value: "EVT_CONTROL"
  // gives 30, and entry 30 holds EVT_CONTROL; a bare prefix such as "EVT" matches nothing.
  EXPECT_EQ(ConstantByName("ev_window"), EV_WINDOW);
  EXPECT_EQ(ConstantByName("EVT_CONTROL"), 30);
  EXPECT_EQ(ConstantEntry(30).value, EVT_CONTROL);
  EXPECT_EQ(ConstantByName("IO_STATUS"), 70);
  EXPECT_EQ(ConstantByName("EVT"), -1);
  int named = 0;
  // Only 17 of the kConstantCount entries carry a name; the others are reached by index alone.
  for (int i = 0; i < kConstantCount; ++i) named += ConstantEntry(i).name != nullptr;
  EXPECT_EQ(named, 17);
}
