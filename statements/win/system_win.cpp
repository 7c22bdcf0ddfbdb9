// System services on Windows: shell, sound, keyboard, message boxes and the executable's own
// resources.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include "statements/system_services.h"

namespace services {

bool ShellOpen(const char *document, const char *parameters, intptr_t *answer) {
  HINSTANCE result = ShellExecuteA(nullptr, "open", document, parameters, nullptr, SW_SHOWNORMAL);
  *answer = reinterpret_cast<intptr_t>(result);
  return true;
}

bool Play(const void *sound, uint32_t flags) {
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
