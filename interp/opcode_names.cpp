// Names of the opcode catalogue and of the error table, for the engine and the compiler.
#include <cctype>
#include <string>
#include <unordered_map>

#include "interp/errors.h"
#include "interp/opcodes.h"

namespace {

const char kReservedName[] = "NOP";

// A name as keywords compare: upper case, underscores ignored.
std::string KeywordForm(const char *name) {
  std::string form;
  for (; *name != '\0'; ++name) {
    if (*name != '_') form += static_cast<char>(toupper(static_cast<unsigned char>(*name)));
  }
  return form;
}

struct NameTable {
  const char *names[kOpcodeLimit] = {};
  // keyword form -> the lowest opcode of that name; the compiler looks up every word it reads
  std::unordered_map<std::string, int> byKeyword;

  NameTable() {
#define VANTOR_OP_NAME(n, name, ...) names[n] = #name;
    VANTOR_CATALOGUE(VANTOR_OP_NAME)
#undef VANTOR_OP_NAME
#define VANTOR_OP_RESERVED(n) names[n] = kReservedName;
    VANTOR_RESERVED_OPCODES(VANTOR_OP_RESERVED)
#undef VANTOR_OP_RESERVED
    // reserved numbers share the name NOP and are no keyword
    for (int i = 0; i < kOpcodeLimit; ++i) {
      if (names[i] != nullptr && names[i] != kReservedName) byKeyword.emplace(KeywordForm(names[i]), i);
    }
  }
};

const NameTable &Names() {
  static const NameTable table;
  return table;
}

}  // namespace

const char *OpcodeName(int opcode) {
  if (opcode < 0 || opcode >= kOpcodeLimit) return nullptr;
  return Names().names[opcode];
}

int OpcodeByName(const char *name) {
  auto found = Names().byKeyword.find(KeywordForm(name));
  return found == Names().byKeyword.end() ? -1 : found->second;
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
