// System services on Windows: shell, sound, keyboard, message boxes and the executable's own
// resources.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>

#include "statements/system_services.h"

namespace services {

// Longer than a path can be, a name is no file; the system's shell and sound functions are not
// given one (they read past their own buffers).
bool NamesNoFile(const char *name) {
  return name != nullptr && strnlen(name, MAX_PATH) >= MAX_PATH;
}

bool ShellOpen(const char *document, const char *parameters, intptr_t *answer) {
  if (NamesNoFile(document)) {
    *answer = ERROR_FILE_NOT_FOUND;
    return true;
  }
  HINSTANCE result = ShellExecuteA(nullptr, "open", document, parameters, nullptr, SW_SHOWNORMAL);
  *answer = reinterpret_cast<intptr_t>(result);
  return true;
}

bool Play(const void *sound, uint32_t flags) {
  if ((flags & SND_MEMORY) == 0 && NamesNoFile(static_cast<const char *>(sound))) return true;
  PlaySoundA(static_cast<LPCSTR>(sound), nullptr, flags);
  return true;
}

bool KeyState(int32_t key, int16_t *state) {
  *state = GetAsyncKeyState(key);
  return true;
}

bool ShowMessageBox(uintptr_t owner, const char *text, const char *caption, uint32_t style,
                int32_t *button) {
  *button = MessageBoxA(reinterpret_cast<HWND>(owner), text, caption, style);
  return true;
}

static LPCSTR AsResourceName(ResourceName n) { return n.text != nullptr ? n.text : MAKEINTRESOURCEA(n.id); }

bool FindProgramResource(ResourceName name, ResourceName type, const uint8_t **data, uint32_t *size) {
  HRSRC found = FindResourceA(nullptr, AsResourceName(name), AsResourceName(type));
  if (found == nullptr) return false;
  HGLOBAL loaded = ::LoadResource(nullptr, found);
  if (loaded == nullptr) return false;
  *data = static_cast<const uint8_t *>(LockResource(loaded));
  *size = SizeofResource(nullptr, found);
  return *data != nullptr;
}

}  // namespace services
