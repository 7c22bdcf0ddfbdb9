// Variables: the record every value lives in, and the type codes.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "interp/type_list.h"

enum TypeCode : uint8_t {
#define VANTOR_TYPE_ENUM(code, name, width, format) T_##name = code,
  VANTOR_TYPES(VANTOR_TYPE_ENUM)
#undef VANTOR_TYPE_ENUM
};

constexpr int kTypeCount = 20;
constexpr int kMaxNameLength = 30;
constexpr int kStringUnit = 255;      // bytes of a plain string, and of each string of an array
constexpr int kLibraryNameSize = 80;  // external routines: library name

// Wanted-type codes of argument fetch beyond the twenty type codes.
constexpr int WANT_NUMBER = 20;
constexpr int WANT_ANY = 21;
constexpr int WANT_WINDOW = 25;

// Element widths by type code, from the type list (called for every element selected).
constexpr uint32_t kTypeWidths[kTypeCount] = {
#define VANTOR_TYPE_WIDTH(code, name, width, format) static_cast<uint32_t>(width),
    VANTOR_TYPES(VANTOR_TYPE_WIDTH)
#undef VANTOR_TYPE_WIDTH
};
inline uint32_t TypeWidth(int type) {
  return type >= 0 && type < kTypeCount ? kTypeWidths[type] : 0;
}
// The types that hold a number: integers of every width and both floating types.
inline bool IsNumericType(int type) {
  switch (type) {
    case T_CHAR:
    case T_WORD:
    case T_INT:
    case T_UINT:
    case T_FLOAT:
    case T_DOUBLE:
    case T_INT64:
    case T_UINT64:
      return true;
    default:
      return false;
  }
}
const char *TypeName(int type);
const char *TypePrintFormat(int type);
int TypeByName(const char *name);  // compared without regard to case; -1 when unknown

struct Variable {
  char name[32];
  Variable *previous;
  Variable *next;
  Variable *parameters;  // LABEL_0: head of the routine's parameter list
  Variable *target;      // POINTER: the variable pointed to
  uint8_t type;
  int32_t capacity;  // STRING: bytes at the current element, terminator included; LABEL_0: line
  int32_t unit;      // STRING: bytes per string element
  int32_t extra;     // LABEL_0: result type of an external routine; USER_0: alignment
  uint32_t count;    // elements (bytes for strings) of its own storage; 0 = none
  uint8_t *data;     // the current element
  uint8_t *base;     // start of the storage
  uint32_t builtin;
  uint32_t parameter;
  uint32_t external;
  uint32_t readOnly;
  uint32_t array;
  uint32_t byReference;
  uint32_t bang;
  char text[kLibraryNameSize];
  int32_t dimensions[3];
  char *alias;  // external routines: exported name, in a block of its own
  uint8_t inlineStorage[16];  // its own storage, where that is this small (a scalar parameter)
  uint8_t indexed;            // entered in a name index at some time
  uint32_t live;  // a record of the interpreter's pool that has not been released (kept last)
};

// A variable selected whole, as a lookup of its plain name leaves it: a text's room is all of it
// again (an index into one text narrows it), an array's data is its first element.
inline void SelectWhole(Variable *v) {
  if (v->type == T_STRING && v->unit == 1) v->capacity = v->dimensions[0];
  if (v->array) v->data = v->base;
}

// A variable's own storage freed: none when it shares another's or keeps it in the record.
inline void FreeOwnStorage(Variable *v) {
  uint8_t *storage = v->array ? v->base : v->data;
  if (v->count > 0 && !v->byReference && storage != v->inlineStorage) std::free(storage);
  v->data = v->base = nullptr;
}

// A pointer-sized handle or address kept in an element.
inline uintptr_t LoadHandle(const uint8_t *element) {
  uintptr_t value;
  __builtin_memcpy(&value, element, sizeof value);
  return value;
}
inline void StoreHandle(uint8_t *element, uintptr_t value) {
  __builtin_memcpy(element, &value, sizeof value);
}
