// Deep recursion: every way of calling a routine fills the control stack and stops with error
// 34, and the native stack holds that depth. The native stack used per call level is measured
// by a probe statement that records its frame address at each level.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

#include <cstdio>
#include <functional>

#include "interp/address_sanitizer.h"
#include "tests/unit/test_vantor.h"
#include "tools/vantorc/compiler.h"

namespace {

constexpr int kProbe = 35;
// The native stack the engine's executable is linked with, and one far too small for 2048
// levels: what a level needs at most plus a little.
#ifdef VANTOR_ADDRESS_SANITIZER
constexpr size_t kEngineStackSize = 64u << 20;
constexpr size_t kSmallStackSize = (4u << 20) + (128u << 10);
#else
constexpr size_t kEngineStackSize = VANTOR_ENGINE_STACK;
constexpr size_t kSmallStackSize = (1u << 20) + (128u << 10);
#endif  // a reserved opcode, given the probe's handler below

class ProbeVantor : public TestVantor {
 public:
  using TestVantor::TestVantor;

  void InstallProbe() { handlers[kProbe] = static_cast<Handler>(&ProbeVantor::Probe); }

  Statement *Probe(Statement *st) {
    uintptr_t frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (probes == 0) first = frame;
    last = frame;
    ++probes;
    return st;
  }

  int probes = 0;
  uintptr_t first = 0;
  uintptr_t last = 0;
};

std::string Compile(const std::string &source) {
  std::string image;
  std::vector<CompileError> errors;
  EXPECT_TRUE(CompileProgram(source, &image, &errors)) << source;
  return image;
}

struct DeepCase {
  const char *form;
  const char *routine;  // the body of Dive(n:INT); "PROBE" stands for the probe statement
  int frameEntries;     // control-stack entries each level holds
  int errorLine;        // source line of the call that finds the stack full
};

const DeepCase kDeepCases[] = {
    {"statement", "deepest = n\nPROBE\nDive n + 1\nRETURN", 2, 10},
    {"CALL", "deepest = n\nPROBE\nCALL Dive, n + 1\nRETURN", 2, 10},
    {"RETURN value", "deepest = n\nPROBE\nRETURN Dive(n + 1) + 1", 2, 10},
    {"assignment", "deepest = n\nPROBE\nk = Dive(n + 1)\nRETURN k", 2, 10},
    {"one-line IF", "deepest = n\nPROBE\nIF n > 0 THEN RETURN Dive(n + 1)\nRETURN 0", 2, 10},
    {"inside WHILE", "deepest = n\nPROBE\nWHILE n > 0\nn = Dive(n + 1)\nWEND\nRETURN", 4, 11},
    {"inside SELECT", "deepest = n\nPROBE\nSELECT n > 0\nCASE 1\nDive n + 1\nEND SELECT\nRETURN", 4, 12},
};

std::string DeepProgram(const DeepCase &c) {
  std::string body = c.routine;
  body.replace(body.find("PROBE"), 5, "CONSTANT(0)");  // a placeholder line, swapped below
  return "DECLARE Dive(n:INT)\nDEFINE deepest, k:INT\nDive 1\nEND\n\n\nDive:\n" + body + "\n";
}

// The program of a case with its placeholder line turned into the probe statement.
std::string ProbedImage(const DeepCase &c) {
  std::string image = Compile(DeepProgram(c));
  std::string placeholder = "\xFE\xE0\xE0";
  size_t at = image.find(placeholder);
  if (at != std::string::npos) image.replace(at, placeholder.size(), Op(kProbe));
  return image;
}

// Runs f on a thread with a native stack of the given size (reserved as such on Windows,
// where a smaller size would only be the part committed at first).
void OnStack(size_t size, const std::function<void()> &f) {
  void *arg = const_cast<std::function<void()> *>(&f);
#ifdef _WIN32
  auto run = [](void *p) -> DWORD {
    (*static_cast<const std::function<void()> *>(p))();
    return 0;
  };
  HANDLE thread = CreateThread(nullptr, size, run, arg, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
#else
  auto run = [](void *p) -> void * {
    (*static_cast<const std::function<void()> *>(p))();
    return nullptr;
  };
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, size);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, run, arg), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
#endif
}

std::string Report34(int line) {
  return "An error has occured\nLine number: " + std::to_string(line) +
         "\nPlease contact the program vendor\n34";
}

}  // namespace

// On the engine's own stack size every form reaches the full depth of the control stack.
TEST(RoutineDepth, EveryCallFormFillsTheControlStackWithError34) {
  for (const DeepCase &c : kDeepCases) {
    SCOPED_TRACE(c.form);
    ProbeVantor vm(ProbedImage(c));
    vm.InstallProbe();
    OnStack(kEngineStackSize, [&] { EXPECT_FALSE(vm.InitAndRun()); });
    int depth = kControlStackSize / c.frameEntries;
    EXPECT_EQ(ValueOf<int32_t>(vm, "deepest"), depth);
    EXPECT_EQ(vm.report, Report34(c.errorLine));
    ASSERT_EQ(vm.probes, depth);
    double perLevel = static_cast<double>(vm.first - vm.last) / (depth - 1);
    printf("[ depth    ] %-14s %d levels, %.0f bytes of native stack per level\n", c.form, depth, perLevel);
    // Every level unwound: the main level's scope is current again.
    EXPECT_TRUE(vm.scopeStack.IsEmpty());
  }
}

// On a stack too small for the full depth the call stack counts as full before the native
// stack runs out: the same error on the same line, never a crash.
TEST(RoutineDepth, ASmallNativeStackEndsWithError34Too) {
  for (const DeepCase &c : kDeepCases) {
    SCOPED_TRACE(c.form);
    ProbeVantor vm(ProbedImage(c));
    vm.InstallProbe();
    OnStack(kSmallStackSize, [&] { EXPECT_FALSE(vm.InitAndRun()); });
    EXPECT_LT(vm.probes, kControlStackSize / c.frameEntries);
    EXPECT_EQ(vm.report, Report34(c.errorLine));
  }
}
