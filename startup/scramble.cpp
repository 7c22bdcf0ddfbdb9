// Scrambling of the program image with the shared key.
#include "startup/scramble.h"

#include <cstdlib>
#include <cstring>

#include "startup/image_key.h"

namespace {

// Swapping bits 3 and 4 is its own inverse, for example 0x08 becomes 0x10 and 0x10 becomes 0x08,
// so the two byte functions below undo each other.
uint8_t SwapBits3And4(uint8_t b) {
  return static_cast<uint8_t>((b & 0xE7) | ((b & 0x08) << 1) | ((b & 0x10) >> 1));
}

}  // namespace

uint8_t DescrambleByte(uint8_t b, size_t position) {
  // Reverses ScrambleByte step by step: swap the bits, complement, then XOR with the key byte,
  // which repeats every 16 positions.
  return static_cast<uint8_t>(static_cast<uint8_t>(~SwapBits3And4(b)) ^ kImageKey[position % 16]);
}

uint8_t ScrambleByte(uint8_t b, size_t position) {
  return SwapBits3And4(static_cast<uint8_t>(~(b ^ kImageKey[position % 16])));
}

void Descramble(uint8_t *data, size_t size) {
  for (size_t i = 0; i < size; ++i) data[i] = DescrambleByte(data[i], i);
}

void Scramble(uint8_t *data, size_t size) {
  for (size_t i = 0; i < size; ++i) data[i] = ScrambleByte(data[i], i);
}

char *CopyProgramImage(const void *data, size_t size) {
  uint8_t *copy = static_cast<uint8_t *>(malloc(size + 1));
  if (copy == nullptr) return nullptr;
  if (size > 0) memcpy(copy, data, size);
  // Positions count from 0 at the image start, matching Scramble's numbering.
  Descramble(copy, size);
  // The extra byte allocated above lets an empty image come back as just a terminator.
  copy[size] = 0;
  return reinterpret_cast<char *>(copy);
}
