// The predefined constant table.
#include "interp/constants.h"

#include <cctype>
#include <string>
#include <unordered_map>

namespace {

// Upper-cases byte by byte; the unsigned char cast keeps bytes above 127 from reaching toupper as
// negative values.
std::string UpperCase(const char *name) {
  std::string upper;
  for (; *name != '\0'; ++name) upper += static_cast<char>(toupper(static_cast<unsigned char>(*name)));
  return upper;
}

struct ConstantTable {
  ConstantInfo entries[kConstantCount] = {};
  // upper-case name -> the first entry of that name; the compiler looks up every word it reads
  std::unordered_map<std::string, int> byName;

  ConstantTable() {
// Named entries and event entries both keep their spelled name; plain entries get nullptr, so
// ConstantByName can never find them.
#define VANTOR_NAMED(index, value, name) entries[index] = {static_cast<int32_t>(value), #name};
#define VANTOR_PLAIN(index, value) entries[index] = {static_cast<int32_t>(value), nullptr};
    VANTOR_CONSTANTS(VANTOR_NAMED, VANTOR_NAMED, VANTOR_PLAIN)
#undef VANTOR_NAMED
#undef VANTOR_PLAIN
    for (int i = 0; i < kConstantCount; ++i) {
      // emplace keeps the key already present, so when two entries share a name in any mix of
      // case, the lower index wins.
      if (entries[i].name != nullptr) byName.emplace(UpperCase(entries[i].name), i);
    }
  }
};

const ConstantTable &Table() {
  // Built once, on first use; C++ makes this local static's initialization thread-safe.
  static const ConstantTable table;
  return table;
}

}  // namespace

// The index is not checked: callers keep it within 0 to kConstantCount - 1.
const ConstantInfo &ConstantEntry(int index) { return Table().entries[index]; }

int ConstantByName(const char *name) {
  // Both sides pass through UpperCase, so "abc" and "Abc" find the same entry.
  auto found = Table().byName.find(UpperCase(name));
  return found == Table().byName.end() ? -1 : found->second;
}
