// Tables generated from the opcode catalogue and the error list: names and handlers.
#include "interp/opcodes.h"

#include <cctype>

#include "interp/vantor.h"

namespace {

const char kReservedName[] = "NOP";

struct OpcodeEntry {
  const char *name;
  Vantor::Handler handler;
};

struct OpcodeTable {
  OpcodeEntry entries[kOpcodeLimit] = {};

  OpcodeTable() {
#define VANTOR_OP_ENTRY(n, name, handler) entries[n] = {#name, &Vantor::handler};
    VANTOR_OPCODES(VANTOR_OP_ENTRY)
#undef VANTOR_OP_ENTRY
#define VANTOR_OP_RESERVED(n) entries[n] = {kReservedName, &Vantor::Nop};
    VANTOR_RESERVED_OPCODES(VANTOR_OP_RESERVED)
#undef VANTOR_OP_RESERVED
  }
};

const OpcodeTable &Table() {
  static const OpcodeTable table;
  return table;
}

// Compares a keyword with a catalogue name: case-insensitive, underscores ignored.
bool SameKeyword(const char *a, const char *b) {
  for (;;) {
    while (*a == '_') ++a;
    while (*b == '_') ++b;
    if (*a == '\0' || *b == '\0') return *a == *b;
    if (toupper(static_cast<unsigned char>(*a)) != toupper(static_cast<unsigned char>(*b))) {
      return false;
    }
    ++a;
    ++b;
  }
}

}  // namespace

const char *OpcodeName(int opcode) {
  if (opcode < 0 || opcode >= kOpcodeLimit) return nullptr;
  return Table().entries[opcode].name;
}

int OpcodeByName(const char *name) {
  for (int i = 0; i < kOpcodeLimit; ++i) {
    const char *known = Table().entries[i].name;
    // reserved numbers share the name NOP and are no keyword
    if (known != nullptr && known != kReservedName && SameKeyword(name, known)) return i;
  }
  return -1;
}

void FillHandlerTable(Vantor::Handler *table) {
  for (int i = 0; i < kHandlerCount; ++i) {
    Vantor::Handler h = Table().entries[i].handler;
    table[i] = h != nullptr ? h : &Vantor::NotBuilt;
  }
}

const char *ErrorName(int code) {
  switch (code) {
#define VANTOR_ERR_NAME(n, name) \
  case n:                        \
    return "E_" #name;
    VANTOR_ERRORS(VANTOR_ERR_NAME)
#undef VANTOR_ERR_NAME
    default:
      return nullptr;
  }
}
