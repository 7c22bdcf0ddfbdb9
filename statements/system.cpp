// System services: the shell, sounds, key states, message boxes, named constants, the
// program folder, and ZERO. The operating system is reached through services::.
#include <cctype>
#include <cstring>

#include "interp/platform.h"
#include "interp/vantor.h"
#include "statements/system_services.h"

// SHELL_OPEN(document [, parameters]) -> 1 when the system reports failure, else 0
Statement *Vantor::ShellOpen(Statement *st) {
  if (st->count < 1 || st->count > 2) return Error(E_ARG_COUNT);
  ArgValue document, parameters{};
  if (FetchArg(&document, st, 0, T_STRING) == nullptr) return nullptr;
  if (st->count == 2 && FetchArg(&parameters, st, 1, T_STRING) == nullptr) return nullptr;
  intptr_t answer;
  if (!services::ShellOpen(document.text, parameters.text, &answer)) return NotBuilt(st);
  return IntResult(st, answer <= 32 ? 1 : 0);
}

// PLAY_SOUND file-or-block, flags   -- an empty file name stops the sound that plays
Statement *Vantor::Sound(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  ArgValue sound, flags;
  if (FetchArg(&sound, st, 0, WANT_ANY) == nullptr) return nullptr;
  const void *what;
  uint32_t kind;
  if (sound.type == T_MEMORY) {
    what = FindBlock(reinterpret_cast<const uint8_t *>(sound.object)) != nullptr ? sound.text : nullptr;
    kind = services::kSoundFromMemory;
  } else if (sound.type == T_STRING) {
    what = sound.text != nullptr && sound.text[0] != '\0' ? sound.text : nullptr;
    kind = services::kSoundFromFile;
  } else {
    return Error(E_TYPE_MISMATCH);
  }
  if (FetchArg(&flags, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  if (!services::Play(what, static_cast<uint32_t>(flags.int32) | kind)) return NotBuilt(st);
  return st;
}

// KEY_STATE(virtual-key) -> the key's state, negative while it is down
Statement *Vantor::KeyState(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue key;
  if (FetchArg(&key, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  int16_t state;
  if (!services::KeyState(key.int32, &state)) return NotBuilt(st);
  return IntResult(st, state);
}

// MESSAGE_BOX(owner, text, caption [, style]) -> the button chosen; style 48 when left out
// The owner is a live window or dialog, a modal one too, else none: a number is no window.
Statement *Vantor::ShowMessageBox(Statement *st) {
  if (st->count < 3 || st->count > 4) return Error(E_ARG_COUNT);
  ArgValue owner, text, caption, style{};
  style.int32 = 48;
  if (FetchArg(&owner, st, 0, WANT_WINDOW) == nullptr || FetchArg(&text, st, 1, T_STRING) == nullptr ||
      FetchArg(&caption, st, 2, T_STRING) == nullptr) {
    return nullptr;
  }
  if (st->count == 4 && FetchArg(&style, st, 3, WANT_NUMBER) == nullptr) return nullptr;
  uintptr_t window = platform::WindowHandleOf(reinterpret_cast<void *>(owner.object));
  int32_t button;
  if (!services::ShowMessageBox(window, text.text, caption.text, static_cast<uint32_t>(style.int32), &button)) {
    return NotBuilt(st);
  }
  return IntResult(st, button);
}

// DEF_CONST name, value   -- @NAME in expressions, in any case
Statement *Vantor::DefConst(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  ArgValue name, value;
  if (FetchArg(&name, st, 0, T_STRING) == nullptr || FetchArg(&value, st, 1, WANT_NUMBER) == nullptr) {
    return nullptr;
  }
  char upper[kArgSlotSize];
  size_t n = strnlen(name.text, sizeof upper - 1);
  for (size_t i = 0; i < n; ++i) upper[i] = static_cast<char>(toupper(static_cast<unsigned char>(name.text[i])));
  upper[n] = '\0';
  constantNames.Set(upper, value.int32);
  return st;
}

// PROGRAM_FOLDER -> the program's folder with its final backslash
Statement *Vantor::ProgramFolder(Statement *st) {
  if (st->count != 0) return Error(E_ARG_COUNT);
  const char *folder = programFolder.Text() != nullptr ? programFolder.Text() : "";
  return StringResult(st, folder, strnlen(folder, 260));
}

// ZERO -> 0
Statement *Vantor::Zero(Statement *st) {
  if (st->count != 0) return Error(E_SYNTAX);
  return IntResult(st, 0);
}
