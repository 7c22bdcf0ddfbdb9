// LOAD_RESOURCE: raw resources of the executable itself into a string, a memory block or,
// as an address, an INT.
#include <cstring>

#include "interp/vantor.h"
#include "statements/system_services.h"

namespace {

// The number types accepted as a resource name or type; any other non-text argument is error 13.
bool IsNumber(int type) {
  return type == T_INT || type == T_FLOAT || type == T_WORD || type == T_DOUBLE ||
         type == T_INT64 || type == T_UINT64 || type == T_UINT;
}

}  // namespace

// LOAD_RESOURCE(name, type, destination) -> 1 when loaded, else 0
// Name and type are texts or numbers (their low 16 bits).
Statement *Vantor::LoadResource(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  services::ResourceName names[2];
  for (int i = 0; i < 2; ++i) {
    ArgValue a;
    if (FetchArg(&a, st, i, WANT_ANY) == nullptr) return nullptr;
    if (a.type != T_STRING && !IsNumber(a.type)) return Error(E_TYPE_MISMATCH);
    // A text name passes its text; a number passes its low 16 bits, so 65537 names resource 1.
    names[i] = {a.type == T_STRING ? a.text : nullptr, static_cast<uint16_t>(a.int32)};
  }
  const uint8_t *data;
  uint32_t size;
  // A resource that is not found gives 0 before the destination is fetched, so the destination is
  // not checked then.
  if (!services::FindProgramResource(names[0], names[1], &data, &size)) return IntResult(st, 0);
  ArgValue to;
  if (FetchArg(&to, st, 2, WANT_ANY) == nullptr) return nullptr;
  Variable *v = to.variable;
  switch (to.type) {
    case T_STRING: {
      if (v == nullptr || to.element == nullptr || v->capacity < 1) return Error(E_SYNTAX);
      // At most capacity - 2 bytes are copied: capacity 10 and a 20-byte resource copy 8 bytes,
      // then the terminator at element 8.
      uint32_t room = v->capacity >= 2 ? static_cast<uint32_t>(v->capacity) - 2 : 0;
      uint32_t n = size < room ? size : room;
      memcpy(to.element, data, n);
      to.element[n] = '\0';
      return IntResult(st, 1);
    }
    case T_INT: {
      if (to.element == nullptr) return IntResult(st, 0);
      // Only the low 32 bits of the address fit in an INT.
      uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));  // 32-bit view
      memcpy(to.element, &address, 4);
      return IntResult(st, 1);
    }
    case T_MEMORY: {
      if (v == nullptr || to.element == nullptr) return Error(E_SYNTAX);
      // One cleared byte more than the resource ends the block with a zero, while capacity holds
      // the resource size, so MEM_READ stops before that byte.
      uint8_t *block = NewBlock(static_cast<size_t>(size) + 1, true);
      if (block == nullptr) return IntResult(st, 0);
      memcpy(block, data, size);
      StoreHandle(to.element, reinterpret_cast<uintptr_t>(block));
      v->capacity = static_cast<int32_t>(size);
      return IntResult(st, 1);
    }
    // Any other destination type loads nothing.
    default: return IntResult(st, 0);
  }
}
