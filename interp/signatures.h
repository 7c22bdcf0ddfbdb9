// Statement signatures, generated from the one catalogue in catalogue.h.
#pragma once
#include <cstddef>

#include "interp/catalogue.h"

enum class StatementFamily {
#define VANTOR_FAMILY_ENUM(family, title) family,
  VANTOR_SIGNATURE_FAMILIES(VANTOR_FAMILY_ENUM)
#undef VANTOR_FAMILY_ENUM
};

struct Signature {
  int opcode;
  const char *name;  // the catalogue name, without OP_
  StatementFamily family;
  const char *arguments;  // the table's notation: "name:kind", [optional], item...
  const char *result;     // "" when it gives no value
  const char *description;
  const char *errors;  // error codes, separated by blanks
  const char *example;
  int minArguments;  // worked out from the notation
  int maxArguments;
};

// Every signature, in the order of the table.
const Signature *Signatures(size_t *count);
// The signature of an opcode, or nullptr when it has none (reserved numbers).
const Signature *FindSignature(int opcode);
const char *FamilyTitle(StatementFamily family);

// The fewest and most arguments an argument notation allows.
void ArgumentRange(const char *notation, int *least, int *most);
