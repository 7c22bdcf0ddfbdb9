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

constexpr int kHandlerCount = 250;  // entries 0-249 of the handler table; 249 stays empty
constexpr int kOpcodeLimit = 256;   // what the three-byte token can express

// The catalogue name of an opcode without "OP_" ("NOP" for reserved ones), or nullptr when the
// number has no entry (249-255).
const char *OpcodeName(int opcode);

// The opcode named name (without "OP_", case-insensitive, underscores ignored), or -1.
int OpcodeByName(const char *name);
