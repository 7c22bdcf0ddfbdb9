// Scrambling of the program image: position-dependent, byte by byte, in place.
#pragma once
#include <cstddef>
#include <cstdint>

// The name of the RCDATA resource that carries the image.
constexpr char kImageResourceName[] = "A6F2D1FB";

uint8_t DescrambleByte(uint8_t b, size_t position);
uint8_t ScrambleByte(uint8_t b, size_t position);
void Descramble(uint8_t *data, size_t size);
void Scramble(uint8_t *data, size_t size);

// A private copy of a scrambled image, descrambled and always zero-terminated (an empty or
// unterminated image reads as its bytes followed by a terminator). Free it with free().
char *CopyProgramImage(const void *data, size_t size);
