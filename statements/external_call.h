// What the external call needs of the operating system: libraries, their entries, and the
// call itself, made by a small thunk of the build's architecture.
#pragma once
#include <cstdint>

namespace external {

constexpr int kMaxWords = 30;  // the argument table: 32-bit words, or 64-bit slots

void *OpenLibrary(const char *name);  // nullptr when it cannot be loaded
void *EntryOf(void *library, const char *name);
void CloseLibrary(void *library);
void CloseLoadedLibrary(const char *name);  // when a module of that name is loaded

// DECLARE's load of a routine's library, whose reference stays held; false when it cannot be
// loaded. While a reference of DECLARE's is held (FREE_LIBRARY gives one back), the library's
// module is what a call's own load by that name would give: HeldLibrary returns it, nullptr
// otherwise, and the call needs no load and free of its own.
bool HoldLibrary(const char *name);
void *HeldLibrary(const char *name);

// The words of one call, first to last. Beyond the table nothing is written: Push fails.
struct ArgumentTable {
  uintptr_t words[kMaxWords];
  int count = 0;

  bool Push(uintptr_t word) {
    if (count >= kMaxWords) return false;
    words[count++] = word;
    return true;
  }
  // A double: one 64-bit slot, or two 32-bit words with the low half first.
  bool PushDouble(double x) {
    uint64_t bits;
    __builtin_memcpy(&bits, &x, sizeof bits);
    if (sizeof(uintptr_t) == 8) return Push(static_cast<uintptr_t>(bits));
    if (count + 2 > kMaxWords) return false;
    return Push(static_cast<uintptr_t>(bits & 0xFFFFFFFFu)) && Push(static_cast<uintptr_t>(bits >> 32));
  }
};

// How the routine's result comes back: in the integer registers, or as a floating value.
enum class Returns { kInteger, kFloat, kDouble };

struct Result {
  uint64_t integer;  // eax (edx:eax) or rax
  double real;       // the floating result, when one was asked for
};

// Calls entry with the words, the first at the lowest address. On i686 every word is pushed;
// on x86_64 the first four also go into registers, the integer and the floating ones alike.
// The thunk restores the stack pointer from its own frame, so a stdcall routine (which removes
// its arguments) and a cdecl one (whose caller does) both return cleanly.
Result Call(void *entry, const uintptr_t *words, int count, Returns returns);

}  // namespace external
