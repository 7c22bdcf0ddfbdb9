// Names of the opcode catalogue and of the error table, for the engine and the compiler.
#include <cctype>

#include "interp/errors.h"
#include "interp/opcodes.h"

namespace {

const char kReservedName[] = "NOP";

struct NameTable {
  const char *names[kOpcodeLimit] = {};

  NameTable() {
#define VANTOR_OP_NAME(n, name, handler) names[n] = #name;
    VANTOR_OPCODES(VANTOR_OP_NAME)
#undef VANTOR_OP_NAME
#define VANTOR_OP_RESERVED(n) names[n] = kReservedName;
    VANTOR_RESERVED_OPCODES(VANTOR_OP_RESERVED)
#undef VANTOR_OP_RESERVED
  }
};

const NameTable &Names() {
  static const NameTable table;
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
  return Names().names[opcode];
}

int OpcodeByName(const char *name) {
  for (int i = 0; i < kOpcodeLimit; ++i) {
    const char *known = Names().names[i];
    // reserved numbers share the name NOP and are no keyword
    if (known != nullptr && known != kReservedName && SameKeyword(name, known)) return i;
  }
  return -1;
}

namespace {

struct ErrorEntry {
  int code;
  const char *name;
  const char *words;
  const char *meaning;
  const char *causes;
};

const ErrorEntry kErrors[] = {
#define VANTOR_ERR_ENTRY(n, name, words, meaning, causes) {n, "E_" #name, words, meaning, causes},
    VANTOR_ERRORS(VANTOR_ERR_ENTRY)
#undef VANTOR_ERR_ENTRY
};

const ErrorEntry *FindError(int code) {
  for (const ErrorEntry &e : kErrors) {
    if (e.code == code) return &e;
  }
  return nullptr;
}

}  // namespace

const char *ErrorName(int code) {
  const ErrorEntry *e = FindError(code);
  return e != nullptr ? e->name : nullptr;
}

const char *ErrorWords(int code) {
  const ErrorEntry *e = FindError(code);
  return e != nullptr ? e->words : nullptr;
}

const char *ErrorMeaning(int code) {
  const ErrorEntry *e = FindError(code);
  return e != nullptr ? e->meaning : nullptr;
}

const char *ErrorCauses(int code) {
  const ErrorEntry *e = FindError(code);
  return e != nullptr ? e->causes : nullptr;
}

int ErrorCodeAt(size_t index) {
  return index < sizeof kErrors / sizeof kErrors[0] ? kErrors[index].code : 0;
}
