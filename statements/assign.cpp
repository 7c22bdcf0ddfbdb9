// Assignment: values into variables, array runs, record members and string characters.
#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/numbers.h"
#include "interp/platform.h"
#include "interp/vantor.h"

namespace {

// A copy of at most capacity - 1 bytes that always ends with a terminator; with a capacity of
// 1 exactly one character replaces the one at `to` (a character addressed by one index).
}  // namespace

void BoundedCopy(uint8_t *to, const char *from, int32_t capacity) {
  if (capacity - 1 > 0) {
    size_t n = strnlen(from, static_cast<size_t>(capacity) - 1);
    memmove(to, from, n);
    to[n] = '\0';
  } else if (capacity == 1) {
    to[0] = static_cast<uint8_t>(from[0]);
  }
}

namespace {

bool IsHandleType(int type) {
  return type == T_MEMORY || type == T_FILE || type == T_WINDOW || type == T_DIALOG ||
         type == T_BFILE || type == T_USER_0 || type == T_POINTER;
}

// Elements the engine follows as objects: a number other than 0 stored there would be followed
// later, so blocks and windows (which the interpreter also lists) take only 0; a record or a
// stream would be lost by any number, so those take none.
bool RefusesNumber(int type, int64_t value) {
  if (type == T_USER_0 || type == T_FILE || type == T_BFILE) return true;
  return (type == T_MEMORY || type == T_WINDOW || type == T_DIALOG) && value != 0;
}

// Stores the low bits of an integer in the element, by the element's width.
void StoreInteger(uint8_t *to, int type, int64_t value) {
  if (IsHandleType(type)) {
    StoreHandle(to, static_cast<uint32_t>(value));  // handles take the 32-bit view, zero-extended
    return;
  }
  switch (TypeWidth(type)) {
    case 1:
      to[0] = static_cast<uint8_t>(value);
      break;
    case 2: {
      uint16_t w = static_cast<uint16_t>(value);
      memcpy(to, &w, 2);
      break;
    }
    case 4: {
      uint32_t u = static_cast<uint32_t>(value);
      memcpy(to, &u, 4);
      break;
    }
    case 8:
      memcpy(to, &value, 8);
      break;
    default:
      break;
  }
}

}  // namespace

bool StoreNumber(uint8_t *to, int type, double x) {
  switch (type) {
    case T_FLOAT: {
      float f = static_cast<float>(x);
      memcpy(to, &f, 4);
      return true;
    }
    case T_DOUBLE:
      memcpy(to, &x, 8);
      return true;
    case T_CHAR:
    case T_WORD:
    case T_INT:
    case T_UINT:
    case T_INT64:
    case T_UINT64:
    case T_MEMORY:
    case T_WINDOW:
    case T_DIALOG:
      if (RefusesNumber(type, TruncToInt64(x))) return false;
      StoreInteger(to, type, TruncToInt64(x));
      return true;
    default:
      return false;
  }
}

namespace {

// The numeric value of a source element: its integer and floating views.
struct Source {
  int64_t integer;  // by the source's signedness
  double number;
  bool integral;  // CHAR, WORD, INT, UINT, INT64, UINT64
};

Source ReadSource(const Variable *s) {
  Source v{0, 0, true};
  const uint8_t *e = s->data;
  switch (s->type) {
    case T_CHAR:
      v.integer = e[0];
      break;
    case T_WORD: {
      uint16_t w;
      memcpy(&w, e, 2);
      v.integer = w;
      break;
    }
    case T_INT: {
      int32_t i;
      memcpy(&i, e, 4);
      v.integer = i;
      break;
    }
    case T_UINT: {
      uint32_t u;
      memcpy(&u, e, 4);
      v.integer = u;
      break;
    }
    case T_INT64:
    case T_UINT64:
      memcpy(&v.integer, e, 8);
      break;
    case T_FLOAT: {
      float f;
      memcpy(&f, e, 4);
      v.number = f;
      v.integral = false;
      break;
    }
    case T_DOUBLE:
      memcpy(&v.number, e, 8);
      v.integral = false;
      break;
    default:
      break;
  }
  if (v.integral) v.number = static_cast<double>(v.integer);
  return v;
}

// Which source types a target of another type accepts (bit per source type code).
constexpr uint32_t Bit(int t) {
  return 1u << t;
}
constexpr uint32_t kSmallInts = Bit(T_CHAR) | Bit(T_WORD) | Bit(T_UINT);
constexpr uint32_t kFloats = Bit(T_FLOAT) | Bit(T_DOUBLE);
constexpr uint32_t kWindows = Bit(T_WINDOW) | Bit(T_DIALOG);

uint32_t AcceptedSources(int target) {
  switch (target) {
    case T_CHAR:
      return Bit(T_STRING) | Bit(T_INT) | Bit(T_WORD) | Bit(T_UINT) | kFloats;
    case T_INT:
      return Bit(T_CHAR) | Bit(T_WORD) | Bit(T_UINT) | kFloats | kWindows;
    case T_UINT:
      return Bit(T_CHAR) | Bit(T_WORD) | Bit(T_INT) | kFloats | kWindows;
    case T_WORD:
      return Bit(T_CHAR) | Bit(T_INT) | kFloats;
    case T_FLOAT:
      return kSmallInts | Bit(T_INT) | Bit(T_DOUBLE);
    case T_DOUBLE:
      return kSmallInts | Bit(T_INT) | Bit(T_FLOAT) | Bit(T_INT64) | Bit(T_UINT64);
    case T_INT64:
      return kSmallInts | Bit(T_INT) | kFloats | Bit(T_UINT64);
    case T_UINT64:
      return kSmallInts | Bit(T_INT) | kFloats | Bit(T_INT64);
    case T_STRING:
      return Bit(T_CHAR);
    default:
      return 0;
  }
}

}  // namespace

// Stores the variable source into the element at `to` of target.
bool StoreVariable(Vantor *vm, Variable *target, uint8_t *to, Variable *source) {
  int t = target->type;
  int s = source->type;
  if (t == T_POINTER) {
    StoreHandle(to, reinterpret_cast<uintptr_t>(source->data));
    target->target = source;
    if (s == T_POINTER) {  // a pointer copied is the same pointer
      StoreHandle(to, LoadHandle(source->data));
      target->target = source->target;
    }
    return true;
  }
  if (source->data == nullptr) return vm->Error(E_ASSIGN_TYPE), false;
  if (t == s) {
    switch (t) {
      case T_STRING:
        BoundedCopy(to, reinterpret_cast<const char *>(source->data), target->capacity);
        return true;
      case T_USER_0: {
        Variable *th = reinterpret_cast<Variable *>(LoadHandle(to));
        Variable *sh = reinterpret_cast<Variable *>(LoadHandle(source->data));
        return th != nullptr && sh != nullptr ? vm->AssignRecord(th, sh)
                                              : (vm->Error(E_ASSIGN_TYPE), false);
      }
      case T_CHAR:
      case T_WORD:
      case T_INT:
      case T_FLOAT:
      case T_UINT:
      case T_DOUBLE:
      case T_INT64:
      case T_UINT64:
      case T_MEMORY:
      case T_FILE:
      case T_BFILE:
        memmove(to, source->data, TypeWidth(t));
        return true;
      default:
        return vm->Error(E_ASSIGN_TYPE), false;
    }
  }
  if ((AcceptedSources(t) & Bit(s)) == 0) return vm->Error(E_ASSIGN_TYPE), false;
  if (t == T_STRING) {  // a character replaces the first byte, the rest stays
    to[0] = source->data[0];
    return true;
  }
  if (s == T_STRING) {  // into a CHAR: the first character
    if (source->unit == 0) return vm->Error(E_ASSIGN_TYPE), false;
    to[0] = source->data[0];
    return true;
  }
  if (s == T_WINDOW || s == T_DIALOG) {
    StoreInteger(to, t,
                 static_cast<uint32_t>(
                     platform::WindowHandleOf(reinterpret_cast<void *>(LoadHandle(source->data)))));
    return true;
  }
  Source v = ReadSource(source);
  if (t == T_FLOAT || t == T_DOUBLE) return StoreNumber(to, t, v.number);
  StoreInteger(to, t, v.integral ? v.integer : TruncToInt64(v.number));
  return true;
}

// A number literal's text into an element of any type. A literal with an exponent (1e3) is
// the number it writes, also for integer targets, whose parse would stop at the "e".
bool StoreLiteral(Vantor *vm, Variable *target, uint8_t *to, const char *text) {
  char integral[32];
  if (target->type != T_FLOAT && target->type != T_DOUBLE && HasDecimalExponent(text)) {
    double x = ParseDouble(text);
    x = x != x ? 0 : x > 9.2e18 ? 9.2e18 : x < -9.2e18 ? -9.2e18 : std::trunc(x);
    snprintf(integral, sizeof integral, "%.0f", x);
    text = integral;
  }
  switch (target->type) {
    case T_STRING:
      return vm->Error(E_ASSIGN_TYPE), false;
    case T_UINT:
      StoreInteger(to, T_UINT, ParseUInt32(text));
      return true;
    case T_FLOAT:
      return StoreNumber(to, T_FLOAT, ParseDouble(text));
    case T_DOUBLE:
      return StoreNumber(to, T_DOUBLE, ParseDouble(text));
    case T_INT64:
    case T_UINT64: {
      // a UINT64 takes the decimal numbers above the INT64 range as they are written
      int64_t v = text[0] != '\0' && text[1] == 'x' ? TruncToInt64(vm->Evaluate(text))
                  : target->type == T_UINT64 && text[0] != '-'
                      ? static_cast<int64_t>(strtoull(text, nullptr, 10))
                      : ParseInt64(text);
      if (vm->errorCode != 0) return false;
      StoreInteger(to, target->type, v);
      return true;
    }
    case T_SYSTEM_0: {  // DECIMAL_PREC: the interpreter's 32-bit setting
      int32_t v = ParseInt32(text);
      memcpy(to, &v, 4);
      return true;
    }
    default:
      if (TypeWidth(target->type) == 0 || RefusesNumber(target->type, ParseInt32(text))) {
        return vm->Error(E_ASSIGN_TYPE), false;
      }
      StoreInteger(to, target->type, ParseInt32(text));
      return true;
  }
}

// One value (argument i) into the element at `to`.
static bool StoreValue(Vantor *vm, Variable *target, uint8_t *to, Statement *st, int i) {
  const char *text = st->args[i];
  switch (st->kinds[i]) {
    case KIND_NUMBER:
      return StoreLiteral(vm, target, to, text);
    case KIND_STRING: {
      const char *last = strrchr(text, '"');
      if (last == nullptr || last == text) return vm->Error(E_SYNTAX), false;
      char content[kArgSlotSize];
      size_t n = static_cast<size_t>(last - text - 1);
      memcpy(content, text + 1, n);
      content[n] = '\0';
      if (target->type == T_STRING) {
        BoundedCopy(to, content, target->capacity);
      } else if (target->type == T_CHAR) {
        to[0] = static_cast<uint8_t>(content[0]);
      } else {
        return vm->Error(E_ASSIGN_TYPE), false;
      }
      return true;
    }
    case KIND_NAME: {
      Variable *source = vm->FindVariable(text, nullptr, true);
      return source != nullptr && StoreVariable(vm, target, to, source);
    }
    case KIND_EXPRESSION: {
      double x = vm->Evaluate(text);
      if (vm->errorCode != 0) return false;
      if (target->type == T_STRING) {
        if (!vm->stringResult) return vm->Error(E_ASSIGN_TYPE), false;
        BoundedCopy(to, reinterpret_cast<const char *>(vm->resultString->data), target->capacity);
        return true;
      }
      if (target->type == T_POINTER) {
        StoreHandle(to, LoadHandle(vm->resultPointer->data));
        target->target = vm->resultPointer->target;
        return true;
      }
      return StoreNumber(to, target->type, x) || (vm->Error(E_ASSIGN_TYPE), false);
    }
    default:
      return vm->Error(E_SYNTAX), false;
  }
}

// The type of a variable made by assigning to an undefined name, from the value's kind.
static int AutoType(const char *target, const char *value, int kind) {
  bool dollar = strchr(target, '$') != nullptr;
  switch (kind) {
    case KIND_NUMBER:
      return strchr(value, '.') != nullptr || HasDecimalExponent(value) ? T_FLOAT : T_INT;
    case KIND_STRING:
      return T_STRING;
    case KIND_NAME:
      return dollar ? T_STRING : T_INT;
    case KIND_EXPRESSION:
      return dollar ? T_STRING : T_FLOAT;
    default:
      return -1;
  }
}

// target = value [, value ...]   -- further values go to the elements that follow
Statement *Vantor::Assign(Statement *st) {
  if (st->count < 2) return Error(E_ARG_COUNT);
  Variable *v = FindVariable(st->args[0], nullptr, true);
  if (v == nullptr) {
    if (!autoDefine || errorCode == E_OUT_OF_RANGE) return nullptr;
    if (strchr(st->args[0], '[') != nullptr || strchr(st->args[0], '.') != nullptr) return nullptr;
    int type = AutoType(st->args[0], st->args[1], st->kinds[1]);
    if (type < 0) return nullptr;
    errorCode = E_NONE;
    v = CreateVariable(st->args[0], type, 1, nullptr);
    if (v == nullptr) return nullptr;
    v = FindVariable(st->args[0], nullptr, false);
    if (v == nullptr) return nullptr;
  }
  if (v->readOnly) return Error(E_READ_ONLY);
  if (st->count >= 3 && !v->array) return Error(E_SYNTAX);
  if (v->data == nullptr) return Error(E_ASSIGN_TYPE);  // no storage: a label, an unbound name
  uint64_t width = TypeWidth(v->type);
  uint64_t extent = width * (v->type == T_STRING ? static_cast<uint64_t>(v->unit) : 1);
  for (int32_t d : v->dimensions) {
    if (d > 0) extent *= static_cast<uint64_t>(d);
  }
  bool unclassified = false;  // reported after the other values are stored
  for (int i = 1; i < st->count; ++i) {
    uint64_t step = v->type == T_STRING ? static_cast<uint64_t>(v->capacity) : width;
    uint8_t *to = v->data + (i - 1) * step;
    if (v->array && to >= v->base + extent) return Error(E_INDEX_PAST_END);
    if (st->kinds[i] == KIND_UNCLASSIFIED) {
      unclassified = true;
    } else if (!StoreValue(this, v, to, st, i)) {
      return nullptr;
    }
  }
  return unclassified ? Error(E_SYNTAX) : st;
}

// AUTO_DEFINE "ON" | "OFF"
Statement *Vantor::AutoDefine(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue a;
  if (FetchArg(&a, st, 0, T_STRING) == nullptr) return nullptr;
  if (strcasecmp(a.text, "ON") == 0) {
    autoDefine = 1;
  } else if (strcasecmp(a.text, "OFF") == 0) {
    autoDefine = 0;
  } else {
    return Error(E_ON_OFF);
  }
  return st;
}
