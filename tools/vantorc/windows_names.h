// Names of Windows numbers (messages, styles, notifications, keys) and of the engine's window
// flags, which the compiler writes as constant tokens or numbers.
#pragma once
#include <cstdint>
#include <string>

struct WindowsName {
  const char *name;
  uint32_t value;
};

// Every name, in the order of the list.
const WindowsName *WindowsNames(size_t *count);

// The named number (case-insensitive), or nullptr.
const WindowsName *FindWindowsName(const std::string &name);

// The image text that stands for it: the token of the first constant entry that holds its value
// and that the engine never writes, or else its value as decimal digits.
std::string WindowsNameText(const WindowsName &name);

// The predefined name that a program's own variable or label may not take: a named constant or
// one of the names above; nullptr when the name is free.
const char *TakenName(const std::string &name);
