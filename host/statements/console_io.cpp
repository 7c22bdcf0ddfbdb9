// The host build's console: standard output and input. Positioning, colours and keys have no
// meaning there and are ignored, so captured output holds only what the program printed.
#include <cstdio>

#include "statements/console_io.h"

namespace console {

void Open() {}
void Close() { fflush(stdout); }

void Write(const char *text, size_t length) {
  fwrite(text, 1, length, stdout);
  fflush(stdout);
}

void Clear() {}
void Locate(int16_t, int16_t) {}
void SetAttribute(uint16_t) {}
uint8_t ReadKey(bool) { return 0; }

}  // namespace console
