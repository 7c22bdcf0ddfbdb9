// Object counts. The system's own counters (GetGuiResources, GetProcessHandleCount) give 0
// under Wine, so each count falls back to what the process itself can read: the GDI handle
// table every process maps, the thread's windows, the menu handles that answer, the kernel
// handles that do.
#include "tests/sweep/sweep_counts.h"

#include <winternl.h>

#include <cstdio>

namespace sweep {
namespace {

// One entry of the GDI handle table the process environment block points to: the object's
// address is 0 while the entry is free.
struct GdiEntry {
  unsigned long long object;
  unsigned long owner;
  unsigned long unique;
  unsigned long long user;
};
constexpr int kGdiEntries = 0x10000;
#ifdef _WIN64
constexpr size_t kGdiTableOffset = 0xF8;
#else
constexpr size_t kGdiTableOffset = 0x94;
#endif

long GdiObjects() {
  DWORD system = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (system != 0) return static_cast<long>(system);
  PROCESS_BASIC_INFORMATION basic = {};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic,
                                nullptr) != 0) {
    return 0;
  }
  auto *peb = reinterpret_cast<char *>(basic.PebBaseAddress);
  auto *table = *reinterpret_cast<const GdiEntry *const *>(peb + kGdiTableOffset);
  if (table == nullptr) return 0;
  long n = 0;
  for (int i = 0; i < kGdiEntries; ++i) n += table[i].object != 0;
  return n;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<long *>(count);
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM count) {
  ++*reinterpret_cast<long *>(count);
  EnumChildWindows(hwnd, CountChild, count);
  return TRUE;
}

// User handles are small indices (even numbers from 0x20); an index without its generation
// in the upper half answers for whatever object holds it now.
constexpr unsigned kUserIndices = 0x4000;

long UserObjects(DWORD thread) {
  long n = 0;
  EnumThreadWindows(thread, CountTopLevel, reinterpret_cast<LPARAM>(&n));
  for (unsigned i = 0; i < kUserIndices; ++i) {
    n += IsMenu(reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(0x20 + 2 * i))) != FALSE;
  }
  return n;
}

// Handles are allocated from the lowest free value: a run of free values this long ends them.
constexpr int kFreeRun = 1024;

long KernelHandles() {
  DWORD system = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &system) && system != 0)
    return static_cast<long>(system);
  long n = 0;
  int free = 0;
  for (ULONG_PTR h = 4; free < kFreeRun; h += 4) {
    DWORD flags;
    bool used = GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags) != FALSE;
    n += used;
    free = used ? 0 : free + 1;
  }
  return n;
}

// The lowest free handle value: a handle left behind always takes it, so it moves whenever
// one is; a cheap first look before counting them all.
long LowestFreeHandle() {
  HANDLE h = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  long value = static_cast<long>(reinterpret_cast<ULONG_PTR>(h) / 4);
  CloseHandle(h);
  return value;
}

}  // namespace

Counts CountObjects(DWORD thread, bool withKernel) {
  Counts c;
  c.gdi = GdiObjects();
  c.user = UserObjects(thread);
  c.kernel = withKernel ? KernelHandles() : LowestFreeHandle();
  return c;
}

const char *Difference(const Counts &before, const Counts &after, char *text, int size) {
  text[0] = '\0';
  int used = 0;
  auto add = [&](const char *what, long delta) {
    if (delta != 0 && used < size)
      used += snprintf(text + used, size - used, "%s%s %+ld", used ? ", " : "", what, delta);
  };
  add("gdi", after.gdi - before.gdi);
  add("user", after.user - before.user);
  add("kernel", after.kernel - before.kernel);
  return text;
}

}  // namespace sweep
