// Libraries and the call thunks on Windows: i686 pushes 32-bit words, x86_64 passes 64-bit
// slots in the Windows x64 convention (four in registers, mirrored into XMM0-3, shadow space).
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "statements/external_call.h"

extern "C" {
#if defined(__x86_64__)
uint64_t vantor_call_x64(void *entry, const uint64_t *slots, uint64_t count, uint64_t *xmm0);
#elif defined(__i386__)
uint64_t vantor_call_x86(void *entry, const uint32_t *words, uint32_t count, double *st0);
#endif
}

#if defined(__x86_64__)
// rcx entry, rdx slots, r8 count, r9 where XMM0 goes (or null). The slots are copied to the
// bottom of a 16-byte aligned area of at least four slots, which is also the shadow space.
asm(R"(
  .text
  .globl vantor_call_x64
vantor_call_x64:
  pushq %rbp
  movq %rsp, %rbp
  pushq %rsi
  pushq %rdi
  pushq %rbx
  pushq %r9
  movq %rcx, %rbx
  movq %rdx, %rsi
  movq %r8, %rdi
  movq %rdi, %rax
  cmpq $4, %rax
  jae 1f
  movq $4, %rax
1:
  shlq $3, %rax
  subq %rax, %rsp
  andq $-16, %rsp
  xorl %ecx, %ecx
2:
  cmpq %rdi, %rcx
  jae 3f
  movq (%rsi,%rcx,8), %rax
  movq %rax, (%rsp,%rcx,8)
  incq %rcx
  jmp 2b
3:
  movq (%rsp), %rcx
  movq 8(%rsp), %rdx
  movq 16(%rsp), %r8
  movq 24(%rsp), %r9
  movq %rcx, %xmm0
  movq %rdx, %xmm1
  movq %r8, %xmm2
  movq %r9, %xmm3
  callq *%rbx
  movq -32(%rbp), %rcx
  testq %rcx, %rcx
  jz 4f
  movq %xmm0, (%rcx)
4:
  leaq -24(%rbp), %rsp
  popq %rbx
  popq %rdi
  popq %rsi
  popq %rbp
  retq
)");
#elif defined(__i386__)
// cdecl: entry, words, count, where ST(0) goes (or null: nothing is popped, as a routine
// that returns no floating value leaves the FPU stack empty).
asm(R"(
  .text
  .globl _vantor_call_x86
_vantor_call_x86:
  pushl %ebp
  movl %esp, %ebp
  pushl %esi
  pushl %edi
  pushl %ebx
  movl 8(%ebp), %ebx
  movl 12(%ebp), %esi
  movl 16(%ebp), %edi
  movl %edi, %eax
  shll $2, %eax
  subl %eax, %esp
  andl $-16, %esp
  xorl %ecx, %ecx
1:
  cmpl %edi, %ecx
  jae 2f
  movl (%esi,%ecx,4), %eax
  movl %eax, (%esp,%ecx,4)
  incl %ecx
  jmp 1b
2:
  call *%ebx
  movl 20(%ebp), %ecx
  testl %ecx, %ecx
  jz 3f
  fstpl (%ecx)
3:
  leal -12(%ebp), %esp
  popl %ebx
  popl %edi
  popl %esi
  popl %ebp
  ret
)");
#endif

namespace {

// The references DECLARE holds on modules, less those FREE_LIBRARY gave back, and the names
// they were loaded by. A module with one of them held stays loaded: loading it again by a name
// it was loaded by gives the same module and only counts its references up.
struct HeldModule {
  HMODULE module;
  int references;
};
struct LoadedName {
  std::string name;
  HMODULE module;
};
std::vector<HeldModule> g_held;
std::vector<LoadedName> g_names;

HeldModule *HeldEntry(HMODULE module) {
  for (HeldModule &h : g_held) {
    if (h.module == module) return &h;
  }
  return nullptr;
}

// A name that gives the same module wherever the program stands: a bare file name (a loaded
// module of that name is taken) or a full path. A relative path depends on the folder.
bool NamesOneModule(const char *name) {
  bool bare = strpbrk(name, "\\/") == nullptr;
  bool full = (name[0] != '\0' && name[1] == ':' && (name[2] == '\\' || name[2] == '/')) ||
              (name[0] == '\\' && name[1] == '\\');
  return bare || full;
}

}  // namespace

namespace external {

void *OpenLibrary(const char *name) { return ::LoadLibraryA(name); }
void *EntryOf(void *library, const char *name) {
  return reinterpret_cast<void *>(::GetProcAddress(static_cast<HMODULE>(library), name));
}
void CloseLibrary(void *library) { ::FreeLibrary(static_cast<HMODULE>(library)); }

// FREE_LIBRARY gives back one reference; counted as DECLARE's while DECLARE holds one, so that
// a module is never taken as held when it may be gone.
void CloseLoadedLibrary(const char *name) {
  HMODULE loaded = ::GetModuleHandleA(name);
  if (loaded == nullptr) return;
  ::FreeLibrary(loaded);
  HeldModule *held = HeldEntry(loaded);
  if (held != nullptr && held->references > 0) --held->references;
}

bool HoldLibrary(const char *name) {
  HMODULE module = ::LoadLibraryA(name);
  if (module == nullptr) return false;
  if (HeldModule *held = HeldEntry(module)) {
    ++held->references;
  } else {
    g_held.push_back({module, 1});
  }
  if (!NamesOneModule(name)) return true;
  for (LoadedName &n : g_names) {
    if (n.name == name) {
      n.module = module;
      return true;
    }
  }
  g_names.push_back({name, module});
  return true;
}

void *HeldLibrary(const char *name) {
  for (const LoadedName &n : g_names) {
    if (n.name != name) continue;
    const HeldModule *held = HeldEntry(n.module);
    return held != nullptr && held->references > 0 ? n.module : nullptr;
  }
  return nullptr;
}

Result Call(void *entry, const uintptr_t *words, int count, Returns returns) {
  Result r{0, 0.0};
#if defined(__x86_64__)
  uint64_t xmm0 = 0;
  r.integer = vantor_call_x64(entry, words, static_cast<uint64_t>(count), &xmm0);
  if (returns == Returns::kFloat) {
    float f;
    memcpy(&f, &xmm0, sizeof f);
    r.real = f;
  } else if (returns == Returns::kDouble) {
    memcpy(&r.real, &xmm0, sizeof r.real);
  }
#elif defined(__i386__)
  r.integer = vantor_call_x86(entry, reinterpret_cast<const uint32_t *>(words), static_cast<uint32_t>(count),
                              returns == Returns::kInteger ? nullptr : &r.real);
#endif
  return r;
}

}  // namespace external
