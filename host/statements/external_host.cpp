// The host build loads no Windows libraries, so an external routine is never reached there.
#include "statements/external_call.h"

namespace external {

void *OpenLibrary(const char *) { return nullptr; }
void *EntryOf(void *, const char *) { return nullptr; }
void CloseLibrary(void *) {}
void CloseLoadedLibrary(const char *) {}
bool HoldLibrary(const char *) { return false; }
void *HeldLibrary(const char *) { return nullptr; }
Result Call(void *, const uintptr_t *, int, Returns) { return Result{0, 0.0}; }

}  // namespace external
