// The signature table, with the argument counts its notation allows.
#include "interp/signatures.h"

#include <cstring>
#include <vector>

#include "interp/opcodes.h"

namespace {

// The cap on any maximum that ArgumentRange works out, and the value a "..." sets; it equals
// kMaxArgs, the slots a Statement record holds.
constexpr int kArgumentSlots = 25;  // what a statement line holds

std::vector<Signature> BuildTable() {
  std::vector<Signature> table = {
#define VANTOR_SIGNATURE_ROW(n, name, handler, kind, family, arguments, result, description, \
                             errors, example)                                                \
  {n, #name, StatementFamily::family, arguments, result, description, errors, example, 0, 0},
      VANTOR_CATALOGUE(VANTOR_SIGNATURE_ROW)
#undef VANTOR_SIGNATURE_ROW
  };
  // The catalogue rows leave both counts 0, so they are filled here from each row's notation
  // before the table is first used.
  for (Signature &s : table) ArgumentRange(s.arguments, &s.minArguments, &s.maxArguments);
  return table;
}

const std::vector<Signature> &Table() {
  // The table is built once, on the first call to any lookup, so every pointer that Signatures and
  // FindSignature hand out stays valid for the rest of the program.
  static const std::vector<Signature> table = BuildTable();
  return table;
}

}  // namespace

const Signature *Signatures(size_t *count) {
  *count = Table().size();
  return Table().data();
}

const Signature *FindSignature(int opcode) {
  for (const Signature &s : Table()) {
    // The scan is linear, and the first row that carries the opcode wins.
    if (s.opcode == opcode) return &s;
  }
  return nullptr;
}

const char *FamilyTitle(StatementFamily family) {
  switch (family) {
#define VANTOR_FAMILY_TITLE(family, title) \
  case StatementFamily::family:            \
    return title;
    VANTOR_SIGNATURE_FAMILIES(VANTOR_FAMILY_TITLE)
#undef VANTOR_FAMILY_TITLE
  }
  // This is reached only for a value that is not a listed enumerator.
  return "";
}

// An item counts where its name starts: outside brackets it is required, inside optional;
// "..." lets it repeat to the last slot.
void ArgumentRange(const char *notation, int *least, int *most) {
  *least = *most = 0;
  int depth = 0;
  bool inItem = false;
  for (const char *p = notation; *p != '\0'; ++p) {
    char c = *p;
    if (c == '[') ++depth;
    if (c == ']') --depth;
    // Only a comma ends an item; a bracket or a blank leaves it open. So "[a][b]" counts one
    // optional item, and "a:int, [b:int]" gives least 1 and most 2.
    if (c == ',' || c == '[' || c == ']' || c == ' ') {
      inItem = inItem && c != ',';
      continue;
    }
    // The dots are tested before the open-item check, so "x..." works after a name: x gives 1,1,
    // then the dots raise most to 25.
    if (strncmp(p, "...", 3) == 0) {
      *most = kArgumentSlots;
      p += 2;
      continue;
    }
    if (inItem) continue;
    inItem = true;
    if (depth == 0) ++*least;
    if (*most < kArgumentSlots) ++*most;
  }
}
