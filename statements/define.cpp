// Definitions of variables and of constants.
#include <cstdio>
#include <cstring>

#include "interp/vantor.h"

// DEFINE name[dims], ... : type   (the type follows the last name)
Statement *Vantor::Define(Statement *st) {
  if (st->count == 0) return Error(E_SYNTAX);
  const char *colon = strchr(st->args[st->count - 1], ':');
  if (colon == nullptr) return Error(E_SYNTAX);
  const char *typeName = colon + 1;
  while (*typeName == ' ' || *typeName == '\t') ++typeName;
  char name[kArgSlotSize];
  snprintf(name, sizeof name, "%.*s", static_cast<int>(strcspn(typeName, " \t")), typeName);
  int type = TypeByName(name);
  if (type < 0) {
    TypeDescriptor *user = FindType(name);
    if (user == nullptr) return Error(E_UNDEFINED_TYPE);
    return DefineUserType(st, user) != nullptr ? st : nullptr;
  }
  // Every name is created even when an earlier one failed; the first error stays.
  ErrorCode firstError = E_NONE;
  for (int i = 0; i < st->count; ++i) {
    char definition[kArgSlotSize];
    snprintf(definition, sizeof definition, "%.*s", static_cast<int>(strcspn(st->args[i], ":")),
             st->args[i]);
    errorCode = E_NONE;
    if (CreateVariable(definition, type, 1, nullptr) == nullptr && firstError == E_NONE) {
      firstError = errorCode;
    }
  }
  errorCode = firstError;
  return errorCode == 0 ? st : nullptr;
}

// CONST name = value, ...   -- assigned once, then read-only
Statement *Vantor::Const(Statement *st) {
  if (st->count == 0) return Error(E_ARG_COUNT);
  Statement *item = NewStatement(kMaxArgs);
  if (item == nullptr) return nullptr;
  for (int i = 0; i < st->count; ++i) {
    if (strchr(st->args[i], '=') == nullptr) {
      Error(E_SYNTAX);
      break;
    }
    char line[kArgSlotSize];
    snprintf(line, sizeof line, "%s", st->args[i]);
    if (!ParseLine(item, line) || Assign(item) == nullptr) break;
    Variable *v = FindVariable(item->args[0], nullptr, false);
    if (v == nullptr) break;
    v->readOnly = 1;
  }
  FreeStatement(item);
  return errorCode == 0 ? st : nullptr;
}
