// Indexes of long variable chains: they find what a walk of the chain finds, follow records
// appended and freed, and let a chain of many thousands of names be built and searched fast.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "interp/name_index.h"
#include "tests/unit/test_vantor.h"

namespace {

// A chain of records with the given names, linked in order.
std::vector<Variable> Chain(const std::vector<std::string> &names) {
  std::vector<Variable> chain(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    snprintf(chain[i].name, sizeof chain[i].name, "%s", names[i].c_str());
    if (i > 0) {
      chain[i].previous = &chain[i - 1];
      chain[i - 1].next = &chain[i];
    }
  }
  return chain;
}

}  // namespace

TEST(NameIndex, FindsTheFirstRecordOfANameInAnyCase) {
  KeptBudget budget;
  std::vector<Variable> chain = Chain({"Alpha", "beta", "GAMMA", "Beta", "delta_1"});
  NameIndex index(&chain[0], &budget);
  EXPECT_EQ(index.Find("ALPHA"), &chain[0]);
  EXPECT_EQ(index.Find("BETA"), &chain[1]);  // the first of two
  EXPECT_EQ(index.Find("gamma"), &chain[2]);
  EXPECT_EQ(index.Find("Delta_1"), &chain[4]);
  EXPECT_EQ(index.Find("delta"), nullptr);
  EXPECT_EQ(index.tail(), &chain[4]);
}

TEST(NameIndex, FollowsAppendedAndForgottenRecords) {
  KeptBudget budget;
  std::vector<Variable> chain = Chain({"a", "b", "c", "d"});
  NameIndex index(&chain[0], &budget);
  chain[3].next = nullptr;
  EXPECT_TRUE(index.Forget(&chain[3]));  // the tail: the one before it is the tail now
  EXPECT_EQ(index.Find("d"), nullptr);
  EXPECT_EQ(index.tail(), &chain[2]);
  EXPECT_TRUE(index.Forget(&chain[1]));
  EXPECT_EQ(index.Find("B"), nullptr);
  EXPECT_EQ(index.Find("c"), &chain[2]);
  Variable e{};
  snprintf(e.name, sizeof e.name, "e");
  index.Append(&e);
  EXPECT_EQ(index.Find("E"), &e);
  EXPECT_EQ(index.tail(), &e);
  // without its anchor the index would describe another chain
  EXPECT_FALSE(index.Forget(&chain[0]));
  // with a name met twice the index cannot tell which record comes first once one goes
  std::vector<Variable> twice = Chain({"x", "y", "X"});
  NameIndex twiceIndex(&twice[0], &budget);
  EXPECT_FALSE(twiceIndex.Forget(&twice[0]));
}

// Names that come and go, one at a time or a few together, keep the table sized for the live
// names: a removed name's slot is taken again rather than left to lengthen every probe.
TEST(NameIndex, NamesThatComeAndGoKeepTheTableSmall) {
  KeptBudget budget;
  for (int together : {1, 3}) {
    std::vector<Variable> chain = Chain({"a", "b", "c", "d", "e"});
    NameIndex index(&chain[0], &budget);
    std::vector<Variable> churn(together);
    for (int i = 0; i < together; ++i) snprintf(churn[i].name, sizeof churn[i].name, "tmp%d", i);
    for (int pass = 0; pass < 100000; ++pass) {
      for (Variable &v : churn) index.Append(&v);
      for (Variable &v : churn) ASSERT_TRUE(index.Forget(&v));
    }
    EXPECT_LE(index.slotCount(), 32u);
    EXPECT_EQ(index.Find("tmp0"), nullptr);
    EXPECT_EQ(index.Find("E"), &chain[4]);
  }
  // many names made, then most of them freed: the table shrinks with them
  std::vector<std::string> names;
  for (int i = 0; i < 4000; ++i) names.push_back("n" + std::to_string(i));
  std::vector<Variable> chain = Chain(names);
  NameIndex index(&chain[0], &budget);
  EXPECT_GE(index.slotCount(), 8000u);
  for (int i = 3999; i >= 10; --i) ASSERT_TRUE(index.Forget(&chain[i]));
  EXPECT_LE(index.slotCount(), 64u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(index.Find(names[i].c_str()), &chain[i]);
  EXPECT_EQ(index.Find("n10"), nullptr);
}

// The slots are taken from the kept forms' budget and given back with the index; an index the
// budget cannot hold is not whole, and one that cannot grow says so, to be dropped.
TEST(NameIndex, TakesItsRoomFromTheBudget) {
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back("n" + std::to_string(i));
  std::vector<Variable> chain = Chain(names);
  KeptBudget budget;
  {
    NameIndex index(&chain[0], &budget);
    EXPECT_TRUE(index.whole());
    EXPECT_GE(index.slotCount(), 2000u);
    EXPECT_EQ(budget.used(), index.bytes());
    EXPECT_GE(index.bytes(), index.slotCount() * sizeof(Variable *));
  }
  EXPECT_EQ(budget.used(), 0u);
  budget.fixedBytes = 4096;  // room for a few hundred slots, not for 2,000
  budget.SetImage(0);
  {
    NameIndex partial(&chain[0], &budget);
    EXPECT_FALSE(partial.whole());
    EXPECT_GT(budget.used(), 0u);
    EXPECT_LE(budget.used(), budget.limit());
  }
  EXPECT_EQ(budget.used(), 0u);
}

// 20,000 variables each made by assigning to a new name, then two of them read; and a jump over
// 20,000 labels to the last one. Neither may take time that grows with the square of the count
// (a walk of the chain for every name took seconds).
TEST(NameIndex, ManyNamesAreMadeAndFoundInProportionalTime) {
  constexpr int kNames = 20000;
  std::string variables, labels = Op(OP_GOTO) + " L" + std::to_string(kNames - 1) + "\r\n";
  for (int i = 0; i < kNames; ++i) {
    variables += "v" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
    labels += "L" + std::to_string(i) + ":\r\n";
  }
  variables += Op(OP_PRINT) + " v0 + v" + std::to_string(kNames - 1) + "\r\n";
  labels += Op(OP_PRINT) + " 1\r\n";
  for (const std::string &image : {variables, labels}) {
    TestVantor vm(image);
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(vm.InitAndRun()) << vm.report;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);  // a fraction of a second without sanitizers
    EXPECT_EQ(vm.output, image == variables ? "19999 \n" : "1 \n");
  }
}
