// The tokens of a program's image: how the compiler writes statements, functions and named
// constants into the lines, and how everything that reads a line decodes them. Each token is a
// lead byte and two digit bytes counted from 0xE0.
#pragma once
#include "interp/constants.h"

constexpr unsigned char kOpcodeToken = 0xFF;    // a statement or function: two digits of four bits
constexpr unsigned char kConstantToken = 0xFE;  // a named constant: digits of five and four bits
constexpr unsigned char kTokenDigit = 0xE0;     // the value 0 of a digit byte
constexpr int kTokenLength = 3;

// The opcode of the statement or function token at p (0xFF, then two bytes 0xE0-0xEF); -1 when
// the bytes name none (a truncated or damaged line). The lead byte is the caller's to check.
inline int TokenOpcode(const char *p) {
  unsigned char b1 = static_cast<unsigned char>(p[1]);
  unsigned char b2 = b1 != 0 ? static_cast<unsigned char>(p[2]) : 0;
  if (b1 < kTokenDigit || b1 > 0xEF || b2 < kTokenDigit || b2 > 0xEF) return -1;
  return ((b1 - kTokenDigit) << 4) | (b2 - kTokenDigit);
}

// As TokenOpcode, but a digit byte past 0xEF is taken too, its excess bits or-ed into the value:
// how a record type's block lines have always been recognized.
inline int TokenOpcodeUnbounded(const char *p) {
  unsigned char b1 = static_cast<unsigned char>(p[1]);
  unsigned char b2 = b1 != 0 ? static_cast<unsigned char>(p[2]) : 0;
  if (b1 < kTokenDigit || b2 < kTokenDigit) return -1;
  return ((b1 - kTokenDigit) << 4) | (b2 - kTokenDigit);
}

// The constant table entry of the constant token at p (0xFE, then two bytes from 0xE0: the first
// gives five bits, the second four); -1 when the token is malformed or out of range. The lead
// byte is the caller's to check.
inline int TokenConstant(const char *p) {
  unsigned char b1 = static_cast<unsigned char>(p[1]);
  unsigned char b2 = b1 != 0 ? static_cast<unsigned char>(p[2]) : 0;
  int index = ((b1 & 0x1F) << 4) + (b2 - kTokenDigit);
  if (b1 < kTokenDigit || b2 < kTokenDigit || b2 > 0xEF || index >= kConstantCount) return -1;
  return index;
}

// Does the text start with the constant token of this entry?
inline bool StartsWithConstant(const char *p, int index) {
  return static_cast<unsigned char>(p[0]) == kConstantToken && TokenConstant(p) == index;
}

// The token of an opcode as text: its three bytes and a terminator, for the lines the engine
// writes itself and the tokens it looks for in a line.
struct TokenText {
  char bytes[kTokenLength + 1];
};
constexpr TokenText OpcodeTokenText(int opcode) {
  return {{static_cast<char>(kOpcodeToken), static_cast<char>(kTokenDigit + (opcode >> 4)),
           static_cast<char>(kTokenDigit + (opcode & 15)), '\0'}};
}
