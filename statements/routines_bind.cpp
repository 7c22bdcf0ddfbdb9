// A call's parameters: fresh records made from the declaration, each bound to its argument by
// the parameter's type, and released again when the call ends.
#include <cstdlib>
#include <cstring>

#include "interp/vantor.h"

namespace {

bool IsIntegral(int type) {
  return type == T_CHAR || type == T_INT || type == T_WORD || type == T_UINT;
}
bool IsFloating(int type) {
  return type == T_FLOAT || type == T_DOUBLE;
}

template <typename T>
void Put(Variable *p, T value) {
  memcpy(p->data, &value, sizeof value);
}

// The parameter refers to the argument's element; its own storage goes.
void UseElement(Variable *p, uint8_t *element) {
  FreeOwnStorage(p);
  p->data = element;
  p->byReference = 1;
}

// The caller's array or string itself: element, storage, dimensions and sizes.
bool Share(Variable *p, const Variable *v) {
  if (v == nullptr || v->type != p->type || !v->array) return false;
  FreeOwnStorage(p);
  p->data = v->data;
  p->base = v->base;
  memcpy(p->dimensions, v->dimensions, sizeof p->dimensions);
  p->capacity = v->capacity;
  p->unit = v->unit;
  p->count = v->count;
  p->extra = v->extra;
  p->array = 1;
  p->byReference = 1;
  return true;
}

// Whether an argument names one element (a[2], r.list[i]) or a pointer to one, rather than
// a whole array or string.
bool NamesElement(const Variable *v, const ArgValue &a, const char *text) {
  if (!v->array || a.element == nullptr) return false;
  if (a.element != v->base) return true;
  const char *end = text + strlen(text);
  while (end > text && (end[-1] == ' ' || end[-1] == '\t')) --end;
  return end > text && end[-1] == ']';
}

// The string of one element, from the element to the end of that string, as a plain string:
// a 255-byte string of a STRING array, or the rest of the string of an ISTRING or a plain
// STRING (whose elements are its characters).
void ShareElementString(Variable *p, const Variable *v, uint8_t *element) {
  FreeOwnStorage(p);
  int32_t room = v->unit;
  if (v->unit == 1 && v->dimensions[0] > 0) {
    uintptr_t offset = reinterpret_cast<uintptr_t>(element) - reinterpret_cast<uintptr_t>(v->base);
    uintptr_t row = static_cast<uintptr_t>(v->dimensions[0]);
    room = v->dimensions[0] - static_cast<int32_t>(offset % row);
  }
  p->data = p->base = element;
  memset(p->dimensions, 0, sizeof p->dimensions);
  p->dimensions[0] = room;
  p->capacity = room;
  p->unit = 1;
  p->count = static_cast<uint32_t>(room);
  p->extra = v->extra;
  p->array = 1;
  p->byReference = 1;
}

// An array parameter given one element: the storage from that element to the end, as an
// array of one dimension whose element 0 is the one named.
void ShareFromElement(Variable *p, const Variable *v, uint8_t *element) {
  FreeOwnStorage(p);
  uint32_t width = TypeWidth(v->type);
  uintptr_t offset = reinterpret_cast<uintptr_t>(element) - reinterpret_cast<uintptr_t>(v->base);
  uint32_t rest = v->count - static_cast<uint32_t>(offset / width);
  p->data = p->base = element;
  memset(p->dimensions, 0, sizeof p->dimensions);
  p->dimensions[0] = static_cast<int32_t>(rest);
  p->capacity = v->capacity;
  p->unit = v->unit;
  p->count = rest;
  p->extra = v->extra;
  p->array = 1;
  p->byReference = 1;
}

// A string value copied into storage of the parameter's own.
bool CopyString(Variable *p, const char *text) {
  if (p->byReference || p->data == nullptr) {
    p->data = p->base = static_cast<uint8_t *>(calloc(kStringUnit + 1, 1));
    if (p->data == nullptr) return false;
    p->count = kStringUnit;
    p->capacity = kStringUnit;
    p->unit = 1;
    p->dimensions[0] = kStringUnit;
    p->array = 1;
    p->byReference = 0;
  }
  size_t n = strnlen(text != nullptr ? text : "", static_cast<size_t>(p->capacity) - 1);
  memcpy(p->data, text, n);
  p->data[n] = '\0';
  return true;
}

// A string parameter: the element named, the caller's string itself, or a copy of a text value.
bool BindString(Vantor *vm, Variable *p, const ArgValue &a, bool element) {
  Variable *v = a.variable;
  if (element) {
    ShareElementString(p, v, a.element);
    return true;
  }
  if (v != nullptr) return Share(p, v) || (vm->Error(E_TYPE_MISMATCH), false);
  if (a.type != T_STRING) return vm->Error(E_TYPE_MISMATCH), false;
  return CopyString(p, a.text) || (vm->Error(E_OUT_OF_MEMORY), false);
}

// A number parameter given a number of a type it converts from; false for any other.
bool PutNumber(Variable *p, const ArgValue &a) {
  int from = a.type;
  switch (p->type) {
    case T_INT:
    case T_UINT:
      if (!IsIntegral(from) && !IsFloating(from)) return false;
      Put(p, a.int32);
      return true;
    case T_FLOAT:
      if (from == T_FLOAT)
        Put(p, a.float32);
      else if (from == T_DOUBLE)
        Put(p, static_cast<float>(a.float64));
      else if (from == T_INT || from == T_WORD || from == T_UINT)
        Put(p, static_cast<float>(a.int32));
      else
        return false;
      return true;
    case T_DOUBLE:
      if (IsFloating(from))
        Put(p, a.float64);
      else if (from == T_INT || from == T_WORD || from == T_UINT)
        Put(p, static_cast<double>(a.int32));
      else if (from == T_INT64 || from == T_UINT64)
        Put(p, static_cast<double>(a.int64));
      else
        return false;
      return true;
    case T_WORD:
      if (!IsIntegral(from) && !IsFloating(from)) return false;
      Put(p, static_cast<uint16_t>(a.int32));
      return true;
    case T_INT64:
    case T_UINT64:
      if (IsIntegral(from))
        Put(p, static_cast<int64_t>(a.int32));
      else if (IsFloating(from) || from == T_INT64 || from == T_UINT64)
        Put(p, a.int64);
      else
        return false;
      return true;
    default:
      return false;
  }
}

// A handle or record parameter bound to the argument's element, when the argument is a
// variable of its type; false otherwise.
bool BindHandle(Variable *p, const ArgValue &a) {
  Variable *v = a.variable;
  if (v == nullptr || v->type != p->type) return false;
  switch (p->type) {
    case T_MEMORY:
    case T_FILE:
    case T_WINDOW:
    case T_DIALOG:
    case T_BFILE:
      UseElement(p, a.element);
      p->capacity = v->capacity;  // a block's declared size goes with it
      return true;
    case T_USER_0:
      UseElement(p, a.element);
      p->extra = v->extra;
      return true;
    default:
      return false;
  }
}

// A pointer parameter given a variable: another pointer's target, or the variable's element.
bool BindPointer(Vantor *vm, Variable *p, const ArgValue &a) {
  Variable *v = a.variable;
  if (v->type == T_POINTER) {
    UseElement(p, a.element);
    p->target = v->target;
    return true;
  }
  // A pointer to another variable holds that element's address in a slot of its own, so
  // that its value is never read out of a narrower element.
  if (p->data == nullptr) {
    p->data = static_cast<uint8_t *>(calloc(sizeof(uintptr_t), 1));
    if (p->data == nullptr) return vm->Error(E_OUT_OF_MEMORY), false;
    p->count = 1;
    p->byReference = 0;
  }
  StoreHandle(p->data, reinterpret_cast<uintptr_t>(a.element));
  p->target = v;
  return true;
}

}  // namespace

// A copy of a declared parameter list: same names, types, sizes and flags, fresh storage.
Variable *Vantor::NewParameters(const Variable *declared) {
  Variable *head = NewRecord();
  if (head == nullptr) return nullptr;
  head->parameter = 1;
  Variable *last = head;
  for (const Variable *d = declared->next; d != nullptr; d = d->next) {
    Variable *p = variablePool.Copy(*d);
    if (p == nullptr) break;  // (the call finds the parameter missing: an unbound one)
    p->next = p->parameters = p->target = nullptr;
    p->alias = nullptr;
    p->data = p->base = nullptr;
    if (d->count > 0) {
      size_t bytes = static_cast<size_t>(d->count) * TypeWidth(d->type) + 1;
      memset(p->inlineStorage, 0, sizeof p->inlineStorage);
      p->data = bytes <= sizeof p->inlineStorage ? p->inlineStorage
                                                 : static_cast<uint8_t *>(calloc(bytes, 1));
      if (d->array) p->base = p->data;
    }
    p->previous = last;
    last->next = p;
    last = p;
  }
  return head;
}

// Binds one argument to its parameter by the parameter's type; false with the error set. An
// argument that names an element binds a by-reference parameter to that element.
bool Vantor::BindParameter(Variable *p, const ArgValue &a, const char *text) {
  Variable *v = a.variable;
  bool element = v != nullptr && v->type == p->type && NamesElement(v, a, text);
  switch (p->type) {
    case T_STRING:
      return BindString(this, p, a, element);
    case T_CHAR:
    case T_ARRAY_0:
    case T_SYSTEM_0:
    case T_LABEL_0:
    case T_ISTRING:
      return Error(E_BAD_PARAM_TYPE), false;
    default:
      break;
  }
  if (p->array && element) {
    ShareFromElement(p, v, a.element);
    return true;
  }
  if (p->array) return Share(p, v) || (Error(E_TYPE_MISMATCH), false);
  if (PutNumber(p, a) || BindHandle(p, a)) return true;
  if (p->type == T_POINTER && v != nullptr) return BindPointer(this, p, a);
  return Error(E_TYPE_MISMATCH), false;
}

// Back to the caller's scope: the routine's variables released, then its parameter records.
// The records of a plain call, its parameters and what it defined, were kept by lookups only
// as positions: they go without advancing the generation, so what the call's routine found
// stays found for its next call of the same shape.
void Vantor::EndCallScope(Variable *saved, Variable *parameters, bool framed) {
  bool plain = framed && InPlainCall();
  if (framed) PopRoutineFrame();
  Variable *ending = CurrentScope();
  Variable *remaining = nullptr;  // parameter records still to free
  if (ending != saved) {
    // Parameters come first in a routine's scope; what is not one was made by the routine.
    bool keepsParameters = ending != nullptr && ending->parameter;
    ReleaseVariables(ending, true, plain);
    remaining = keepsParameters ? ending : nullptr;
  } else if (parameters != nullptr) {
    remaining = parameters->next;  // binding failed before they became the scope
  }
  PopScope();
  decimalPrecVar.next = saved;
  if (saved != nullptr) saved->previous = &decimalPrecVar;
  while (remaining != nullptr) {
    Variable *next = remaining->next;
    FreeOwnStorage(remaining);
    free(remaining->alias);
    plain ? DropRecord(remaining) : FreeRecord(remaining);
    remaining = next;
  }
  plain ? DropRecord(parameters) : FreeRecord(parameters);
}
