// The host build has no shell, sound, keyboard state or message boxes, and a program run by
// vantor-host has no resources.
#include "statements/system_services.h"

namespace services {

bool ShellOpen(const char *, const char *, intptr_t *) { return false; }
bool Play(const void *, uint32_t) { return false; }
bool KeyState(int32_t, int16_t *) { return false; }
bool ShowMessageBox(uintptr_t, const char *, const char *, uint32_t, int32_t *) { return false; }
bool FindProgramResource(ResourceName, ResourceName, const uint8_t **, uint32_t *) { return false; }

}  // namespace services
