// Names of Windows numbers, written as constant tokens or numbers.
#include "tools/vantorc/windows_names.h"

#include "interp/constants.h"
#include "tools/vantorc/source_text.h"
#include "tools/vantorc/windows_name_list.h"

namespace {

// One entry per item of the name list, each with its spelling and its value cast to uint32_t.
const WindowsName kNames[] = {
#define VANTOR_WINDOWS_NAME(name, value) {#name, static_cast<uint32_t>(value)},
    VANTOR_WINDOWS_NAMES(VANTOR_WINDOWS_NAME)
#undef VANTOR_WINDOWS_NAME
};

// Entries the engine writes while a program runs hold no fixed value.
bool IsWrittenSlot(int index) {
  // Each index in the first category of VANTOR_CONSTANTS becomes a case label returning true; the
  // other two categories expand to nothing.
  switch (index) {
#define VANTOR_SLOT_CASE(index, value, name) case index:
#define VANTOR_SKIP(...)
    VANTOR_CONSTANTS(VANTOR_SLOT_CASE, VANTOR_SKIP, VANTOR_SKIP)
#undef VANTOR_SLOT_CASE
#undef VANTOR_SKIP
    return true;
    default:
      return false;
  }
}

}  // namespace

const WindowsName *WindowsNames(size_t *count) {
  *count = sizeof kNames / sizeof kNames[0];
  return kNames;
}

const WindowsName *FindWindowsName(const std::string &name) {
  // A linear search that returns the first case-insensitive match.
  for (const WindowsName &known : kNames) {
    if (SameWord(name, known.name)) return &known;
  }
  return nullptr;
}

std::string WindowsNameText(const WindowsName &name) {
  // Returns the lowest-numbered fixed entry whose value, cast to uint32_t, equals the name's
  // value; otherwise the value is written in decimal.
  for (int i = 0; i < kConstantCount; ++i) {
    if (!IsWrittenSlot(i) && static_cast<uint32_t>(ConstantEntry(i).value) == name.value) {
      return ConstantToken(i);
    }
  }
  return std::to_string(name.value);
}

// Named constants are looked up before Windows names. The spelling returned is the stored one, not
// the one given.
const char *TakenName(const std::string &name) {
  int constant = ConstantByName(name.c_str());
  if (constant >= 0) return ConstantEntry(constant).name;
  const WindowsName *known = FindWindowsName(name);
  return known != nullptr ? known->name : nullptr;
}
