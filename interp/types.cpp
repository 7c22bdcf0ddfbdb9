// The type table.
#include <cctype>

#include "interp/variable.h"

namespace {

struct TypeInfo {
  const char *name;
  const char *format;
};

// The table is indexed by type code, which relies on VANTOR_TYPES listing the codes 0 to 19 in
// order.
const TypeInfo kTypes[kTypeCount] = {
#define VANTOR_TYPE_INFO(code, name, width, format) {#name, format},
    VANTOR_TYPES(VANTOR_TYPE_INFO)
#undef VANTOR_TYPE_INFO
};

}  // namespace

const char *TypeName(int type) { return type >= 0 && type < kTypeCount ? kTypes[type].name : ""; }
const char *TypePrintFormat(int type) {
  return type >= 0 && type < kTypeCount ? kTypes[type].format : "";
}

int TypeByName(const char *name) {
  for (int t = 0; t < kTypeCount; ++t) {
    const char *a = name;
    const char *b = kTypes[t].name;
    while (*a != '\0' && toupper(static_cast<unsigned char>(*a)) == *b) ++a, ++b;
    if (*a == '\0' && *b == '\0') return t;
  }
  return -1;
}
