// What the system-service statements need of the operating system. The host build has no
// shell, sound, keyboard state, message boxes or resources: there each call answers false
// and the statement fails like one the engine cannot run.
#pragma once
#include <cstddef>
#include <cstdint>

namespace services {

// The "open" verb of the shell; *answer is the system's own (above 32 on success).
bool ShellOpen(const char *document, const char *parameters, intptr_t *answer);

// Plays a sound file (fromMemory false) or a sound image in memory; a null sound stops the
// sound that is playing. The flags are the caller's, the kind's own flags already added.
bool Play(const void *sound, uint32_t flags);
constexpr uint32_t kSoundFromMemory = 0x0006;  // memory image, no default sound
constexpr uint32_t kSoundFromFile = 0x20002;   // file name, no default sound

// The asynchronous state of a virtual key: negative while down, bit 0 a press since the last
// query.
bool KeyState(int32_t key, int16_t *state);

// A message box owned by the window with this handle (0: none); the button that closed it.
bool ShowMessageBox(uintptr_t owner, const char *text, const char *caption, uint32_t style,
                int32_t *button);

// A resource of the executable itself. Names and types are texts, or numbers when text is null
// (the low 16 bits of id). False when there is no such resource.
struct ResourceName {
  const char *text;
  uint16_t id;
};
bool FindProgramResource(ResourceName name, ResourceName type, const uint8_t **data, uint32_t *size);

}  // namespace services
