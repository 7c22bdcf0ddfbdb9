// What the kept forms of a long program hold: within twice its image and a fixed amount, as each
// cache counts it and (under the address sanitizer) as the heap shows it against a run without
// them, with the same output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "interp/address_sanitizer.h"
#include "tests/unit/compiled.h"
#include "tests/unit/large_program.h"
#include "tests/unit/test_vantor.h"

#if VANTOR_ADDRESS_SANITIZER
// (the sanitizer's runtime has it; not every compiler ships its header)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

size_t HeapInUse() {
#if VANTOR_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  return 0;
#endif
}

struct Figures {
  std::string output;
  size_t image = 0, limit = 0, used = 0, heap = 0;
  size_t lineCache = 0, compiledLines = 0, expressions = 0, nameIndexes = 0, callShapes = 0;
};

// A run of the image, with the caches or without, the fixed amount of the budget given; what
// the caches hold is read once the run has ended, before anything is freed.
Figures Run(const std::string &image, bool caches, size_t fixedBytes) {
  Figures f;
  size_t before = HeapInUse();
  TestVantor vm(image);
  vm.useCaches = caches;
  vm.keptBudget.fixedBytes = fixedBytes;
  EXPECT_TRUE(vm.InitAndRun()) << vm.report;
  f.heap = HeapInUse() - before;
  f.output = vm.output;
  f.image = vm.imageBytes;
  f.limit = vm.keptBudget.limit();
  f.used = vm.keptBudget.used();
  f.lineCache = vm.lineCache.Bytes();
  f.compiledLines = vm.compiledLines.Bytes();
  f.expressions = vm.expressionCache.Bytes();
  f.nameIndexes = vm.nameIndexes.Bytes();
  f.callShapes = vm.callShapes.Bytes();
  return f;
}

// Runs the program of `lines` lines both ways and checks the bound; returns the cached run.
Figures CheckBound(int lines, size_t fixedBytes) {
  std::string image = Compiled(large_program::Source(lines));
  Figures kept = Run(image, true, fixedBytes);
  Figures plain = Run(image, false, fixedBytes);
  EXPECT_EQ(kept.output, plain.output);
  EXPECT_EQ(kept.image, image.size() + 1);
  EXPECT_EQ(kept.limit, 2 * kept.image + fixedBytes);
  EXPECT_EQ(kept.used, kept.lineCache + kept.compiledLines + kept.expressions + kept.nameIndexes +
                           kept.callShapes);
  EXPECT_LE(kept.used, kept.limit);
  EXPECT_EQ(plain.used, plain.callShapes);  // (lookups rest on shapes either way)
  if (kept.heap != 0) {                     // (the heap is seen only under the address sanitizer)
    EXPECT_LE(kept.heap - plain.heap, kept.limit);
  }
  kept.heap -= plain.heap;
  return kept;
}

void Print(int lines, const Figures &f) {
  printf(
      "%d lines: image %zu, limit %zu, kept %zu (heap %zu): parses %zu, compiled lines %zu, "
      "expressions %zu, chain indexes %zu, call shapes %zu\n",
      lines, f.image, f.limit, f.used, f.heap, f.lineCache, f.compiledLines, f.expressions,
      f.nameIndexes, f.callShapes);
}

}  // namespace

// The fixed amount in proportion to the program's length, as for the long program below: the
// forms this program would keep come to several times that bound.
TEST(KeptForms, StayWithinTwiceTheImageAndAFixedAmount) {
  constexpr int kLines = 2048;
  Figures f = CheckBound(kLines, KeptBudget::kFixedBytes * kLines / 65536);
  Print(kLines, f);
  EXPECT_GT(f.used, f.limit * 3 / 4);  // the budget was spent: the bound did the work
  EXPECT_GT(f.compiledLines, 0u);
  EXPECT_GT(f.expressions, 0u);
}

// The 65,536-line program itself (some seconds; run with --gtest_also_run_disabled_tests).
TEST(KeptForms, DISABLED_OfTheLongProgram) {
  constexpr int kLines = 65536;
  Print(kLines, CheckBound(kLines, KeptBudget::kFixedBytes));
}
