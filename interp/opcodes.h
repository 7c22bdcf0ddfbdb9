// Opcode numbers and names, generated from the one catalogue in catalogue.h.
#pragma once
#include <cstdint>

#include "interp/catalogue.h"

enum Opcode : uint16_t {
#define VANTOR_OP_ENUM(n, name, ...) OP_##name = n,
  VANTOR_CATALOGUE(VANTOR_OP_ENUM)
#undef VANTOR_OP_ENUM
  OP_NOP = 35,  // the first reserved number; every reserved opcode runs the no-op handler
};

constexpr int kOpcodeLimit = 256;  // what the three-byte token can express
// Entries of the handler table: one per number the token can express, a number without a
// catalogue row failing as an unbuilt statement, so that a new row needs no other change.
constexpr int kHandlerCount = kOpcodeLimit;

// The catalogue name of an opcode without "OP_" ("NOP" for reserved ones), or nullptr when the
// number has no row (249-255 today).
const char *OpcodeName(int opcode);

// The opcode named name (without "OP_", case-insensitive, underscores ignored), or -1.
int OpcodeByName(const char *name);
