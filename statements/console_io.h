// The text console as the print, input and console statements reach it: the Windows console
// in the engine, standard output and input in the host build.
#pragma once
#include <cstddef>
#include <cstdint>

namespace console {

// Opens a console for the process (a second call allocates nothing new) and points the
// standard streams at it, unless they were redirected to a file or pipe, which they keep.
void Open();
void Close();

// Writes text to the console, or to the redirected standard output: output is never lost.
void Write(const char *text, size_t length);

void Clear();
void Locate(int16_t row, int16_t column);  // 0-based
void SetAttribute(uint16_t attribute);

// The key waiting in the console input, without waiting: its character, or with keyCodes its
// virtual-key code's low byte; 0 when no key is down.
uint8_t ReadKey(bool keyCodes);

}  // namespace console
