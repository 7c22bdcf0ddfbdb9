// Memory blocks and dynamic variables the program cannot trick: a number stored in a MEMORY
// variable, a block freed through a copy, raw bytes into handles, and releases that would
// leave something dangling.
#include <gtest/gtest.h>

#include "tests/unit/compiled.h"
#include "tests/unit/test_vantor.h"

namespace {

// One program the run must refuse: the run has to fail with errorCode equal to code, and the
// failure must fall on the last line of source, which keeps earlier lines (allocations, copies,
// frees) from being the ones that fail.
struct Refusal {
  const char *what;
  const char *source;  // fails on its last line
  int code;
};

// The codes are compared as raw numbers with errorCode. In each source every line before the last
// sets up what the last line misuses. For example, a block is copied into c and then freed or
// resized through m, so the last line reaches the old block only through c.
const Refusal kRefusals[] = {
    {"a number read into a MEMORY variable is no block",
     "DEFINE m, fake:MEMORY\nDEFINE n:INT\nn = ALLOC_MEM(m, 2, 8)\nn = 123456\nMEM_WRITE m,1,n\n"
     "MEM_READ m,1,fake\nMEM_READ fake,1,n", 7},
    {"a block freed through a copy",
     "DEFINE m, c:MEMORY\nDEFINE n:INT\nn = ALLOC_MEM(m, 4, 4)\nc = m\nFREE_MEM m\nMEM_WRITE c,1,n", 7},
    {"a resized block's old address", "DEFINE m, c:MEMORY\nDEFINE n:INT\nn = ALLOC_MEM(m, 4, 4)\nc = m\n"
                                      "n = ALLOC_MEM(m, 4000, 4000)\nMEM_READ c,1,n", 7},
    {"a negative offset", "DEFINE m:MEMORY\nDEFINE n:INT\nn = ALLOC_MEM(m, 4, 4)\nMEM_READ m,1,n,-1", 7},
    {"raw bytes into a file variable", "DEFINE m:MEMORY\nDEFINE f:BFILE\nDEFINE n:INT\nn = ALLOC_MEM(m, 4, 4)\n"
                                       "MEM_READ m,1,f", 14},
    {"raw bytes into a record holding a file",
     "TYPE Holder\nDEFINE f:FILE\nEND TYPE\nDEFINE h:Holder\nDEFINE m:MEMORY\nDEFINE n:INT\n"
     "n = ALLOC_MEM(m, 4, 4)\nMEM_READ m,1,h", 14},
    {"a record past the block whose declared size is 0",
     "TYPE Pair\nDEFINE a, b:INT\nEND TYPE\nDEFINE p:Pair\nDEFINE m, c:MEMORY\nDEFINE n:INT\n"
     "n = ALLOC_MEM(m, 1, 8)\nc = m\nMEM_READ c,1,p\nMEM_READ c,2,p", 7},
    {"a system result variable", "FREE_VAR SYSTEM_STRING0", 21},
    {"a variable a running routine's parameter uses",
     "DEFINE s:STRING\nDECLARE Use(t:STRING)\nCALL Use,s\nEND\nUse:\nFREE_VAR s", 21},
    {"wrong argument counts", "DEFINE m:MEMORY\nMEM_READ m,1", 56},
};

// Counts newline characters and adds one, so "a\nb" gives 2. The sources end without a newline, so
// this is the 1-based number of their last line.
int LinesIn(const std::string &text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

}  // namespace

TEST(Memory, WhatIsNotTheProgramsOwnIsRefused) {
  for (const Refusal &r : kRefusals) {
    SCOPED_TRACE(r.what);
    // The newline added here ends the last line for Compiled. LinesIn below counts r.source
    // without it, so the expected line number stays unchanged.
    TestVantor vm(Compiled(std::string(r.source) + "\n"));
    EXPECT_FALSE(vm.InitAndRun());
    EXPECT_EQ(vm.errorCode, r.code);
    EXPECT_EQ(static_cast<int>(vm.CurrentSourceLine()) + 1, LinesIn(r.source));
  }
}

// After the run, both lists still hold what the program made, and Cleanup has to empty them.
TEST(Memory, BlocksAndDynamicVariablesAreFreedWithTheRun) {
  TestVantor vm(Compiled("DEFINE m:MEMORY\nDEFINE n:INT\nDEFINE p:POINTER\n"
                         "n = ALLOC_MEM(m, 10, 10)\np = NEW(STRING, 3)\np = NEW(INT, 2)\n"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(vm.memoryBlocks.size(), 1u);
  // p is assigned twice, yet both NEW variables remain: overwriting the pointer frees neither one.
  EXPECT_EQ(vm.dynamicVariables.size(), 2u);
  // ALLOC_MEM(m, 10, 10) yields a block of 100 bytes here, the two arguments multiplied.
  EXPECT_EQ(vm.memoryBlocks[0].size, 100u);
  vm.Cleanup();
  EXPECT_TRUE(vm.memoryBlocks.empty());
  EXPECT_TRUE(vm.dynamicVariables.empty());
}

// A pointer to a released variable forgets it, wherever the pointer lives.
TEST(Memory, PointersToAReleasedVariableForgetIt) {
  // p, r and b.q all refer to the one variable NEW made. After DELETE p, each of them, and
  // SYSTEM_POINTER0 too, must hold a null target and a zero handle, including the copy nested in a
  // record.
  TestVantor vm(Compiled("TYPE Box\nDEFINE q:POINTER\nEND TYPE\nDEFINE b:Box\nDEFINE p, r:POINTER\n"
                         "p = NEW(DOUBLE, 1)\nr = p\nb.q = p\nDELETE p\n"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  for (const char *name : {"p", "r", "b.q", "SYSTEM_POINTER0"}) {
    Variable *v = vm.FindVariable(name, nullptr, false);
    ASSERT_NE(v, nullptr) << name;
    EXPECT_EQ(v->target, nullptr) << name;
    EXPECT_EQ(LoadHandle(v->data), 0u) << name;
  }
  // DELETE also takes the variable off the dynamic list, so none remain.
  EXPECT_TRUE(vm.dynamicVariables.empty());
}

TEST(Memory, NewMakesArraysAndRecordsOutsideEveryScope) {
  TestVantor vm(Compiled("TYPE Point\nDEFINE x, y:INT\nEND TYPE\nDEFINE temp:INT\nDEFINE p, q:POINTER\n"
                         "p = NEW(INT, 5)\nq = NEW(Point, 3)\n"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  // FindVariable finds the pointers. Their targets are the variables NEW made.
  Variable *p = vm.FindVariable("p", nullptr, false)->target;
  Variable *q = vm.FindVariable("q", nullptr, false)->target;
  ASSERT_NE(p, nullptr);
  ASSERT_NE(q, nullptr);
  // The new variable carries the name temp although a global temp exists, so NEW does not refuse a
  // name a scope already uses.
  EXPECT_STREQ(p->name, "temp");  // a global of that name is no obstacle
  EXPECT_EQ(p->count, 5u);
  EXPECT_TRUE(p->array);
  EXPECT_EQ(q->type, T_USER_0);
  EXPECT_EQ(q->count, 3u);
  // Both links are null: the variable sits in no scope's chain.
  EXPECT_EQ(p->previous, nullptr);
  EXPECT_EQ(p->next, nullptr);
  // The pointer's handle is the address of its target's storage.
  EXPECT_EQ(LoadHandle(vm.FindVariable("p", nullptr, false)->data), reinterpret_cast<uintptr_t>(p->base));
}
