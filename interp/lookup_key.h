// What a variable lookup kept at its use rests on, and the record it found.
#pragma once
#include <cstdint>

#include "interp/variable.h"

// A lookup finds the same record again while no record has been made or freed (the
// generation), in the same scope, with the same main level behind it. A routine's call whose
// own chain holds only its parameters and what it defined itself has the same scope key (its
// shape, see CallShapes) on every call that defined the same names: each name resolves to the
// same position in the call's chain or to the same record outside the call.
struct LookupKey {
  uint64_t generation = 0;
  uintptr_t scope = 0;
  Variable *mainScope = nullptr;

  bool operator==(const LookupKey &o) const {
    return generation == o.generation && scope == o.scope && mainScope == o.mainScope;
  }
  bool operator!=(const LookupKey &o) const { return !(*this == o); }
};

// A record found: the record itself, or its position in the running call's chain (whose
// records are new on each call). Empty when neither.
struct KeptRecord {
  Variable *record = nullptr;
  int32_t parameter = -1;

  bool Empty() const { return record == nullptr && parameter < 0; }
};
