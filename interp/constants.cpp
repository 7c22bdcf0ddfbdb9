// The predefined constant table.
#include "interp/constants.h"

#include <cctype>

namespace {

struct ConstantTable {
  ConstantInfo entries[kConstantCount] = {};

  ConstantTable() {
#define VANTOR_NAMED(index, value, name) entries[index] = {static_cast<int32_t>(value), #name};
#define VANTOR_PLAIN(index, value) entries[index] = {static_cast<int32_t>(value), nullptr};
    VANTOR_CONSTANTS(VANTOR_NAMED, VANTOR_NAMED, VANTOR_PLAIN)
#undef VANTOR_NAMED
#undef VANTOR_PLAIN
  }
};

const ConstantTable &Table() {
  static const ConstantTable table;
  return table;
}

bool SameName(const char *a, const char *b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (toupper(static_cast<unsigned char>(*a)) != toupper(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

}  // namespace

const ConstantInfo &ConstantEntry(int index) { return Table().entries[index]; }

int ConstantByName(const char *name) {
  for (int i = 0; i < kConstantCount; ++i) {
    const char *known = Table().entries[i].name;
    if (known != nullptr && SameName(name, known)) return i;
  }
  return -1;
}
