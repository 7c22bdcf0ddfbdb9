// Calls of routines in external libraries: the library is loaded for the call (unless DECLARE
// holds it), each value is turned into the machine word(s) its declared parameter takes, records
// become C structures that are copied back afterwards, and the result is stored by the declared
// result type.
#include <cstring>
#include <vector>

#include "interp/platform.h"
#include "interp/vantor.h"
#include "statements/external_call.h"
#include "statements/external_records.h"

namespace {

constexpr uint32_t Bit(int t) { return 1u << t; }
constexpr uint32_t kNumbers = Bit(T_INT) | Bit(T_FLOAT) | Bit(T_WORD) | Bit(T_DOUBLE) |
                              Bit(T_INT64) | Bit(T_UINT64) | Bit(T_UINT);
constexpr uint32_t kScalars = Bit(T_INT) | Bit(T_FLOAT) | Bit(T_DOUBLE) | Bit(T_WORD) | Bit(T_UINT);
constexpr uint32_t kEvery = 0xFFFFFu;

enum class Pass {
  kText,            // the address of the text
  kStorage,         // the storage base of the value's array or string variable
  kFloat,           // the single-precision value
  kDouble,          // the double-precision value: one 64-bit slot, or two 32-bit words
  kInt32,           // the int32 view
  kElementAddress,  // the address of the value's variable element
  kHeld,            // the block address or pointer value the variable holds
  kWindowHandle,    // the handle of the window or dialog, 0 without one
  kRecord,          // the address of a structure built from the record
};
enum class Way { kAny, kByReference, kByValue };

// The marshalling rules: the first row that matches the value's type, the parameter's type and
// the way it is passed decides. No row: error 57.
struct Rule {
  uint32_t values;
  uint32_t parameters;
  Way way;
  Pass pass;
};
constexpr Rule kRules[] = {
    {Bit(T_STRING), Bit(T_STRING), Way::kAny, Pass::kText},
    {kNumbers, kScalars, Way::kByReference, Pass::kStorage},
    {kNumbers, Bit(T_FLOAT), Way::kByValue, Pass::kFloat},
    {kNumbers, Bit(T_DOUBLE), Way::kByValue, Pass::kDouble},
    {kNumbers, Bit(T_INT) | Bit(T_WORD) | Bit(T_UINT), Way::kByValue, Pass::kInt32},
    {kNumbers, Bit(T_POINTER), Way::kAny, Pass::kElementAddress},
    {Bit(T_MEMORY), Bit(T_MEMORY), Way::kAny, Pass::kHeld},
    {Bit(T_WINDOW), Bit(T_INT) | Bit(T_WINDOW), Way::kAny, Pass::kWindowHandle},
    {Bit(T_DIALOG), Bit(T_INT) | Bit(T_DIALOG), Way::kAny, Pass::kWindowHandle},
    {Bit(T_USER_0), kEvery, Way::kAny, Pass::kRecord},
    {Bit(T_POINTER), Bit(T_POINTER), Way::kAny, Pass::kHeld},
};

const Rule *RuleFor(int value, const Variable *p) {
  bool byReference = p->byReference || p->array;
  for (const Rule &r : kRules) {
    if ((r.values & Bit(value)) == 0 || (r.parameters & Bit(p->type)) == 0) continue;
    if (r.way == Way::kByReference && !byReference) continue;
    if (r.way == Way::kByValue && byReference) continue;
    return &r;
  }
  return nullptr;
}

// The argument table, and the records built for the call.
struct CallFrame : external::ArgumentTable {
  std::vector<ExternalRecord> records;
  ~CallFrame() {
    for (ExternalRecord &r : records) r.Free();
  }
};

// The word(s) of one value; an error code, or E_NONE.
ErrorCode Marshal(const ArgValue &a, const Variable *p, CallFrame *call) {
  const Rule *rule = p != nullptr ? RuleFor(a.type, p) : nullptr;
  if (rule == nullptr) return E_BAD_ARG_KIND;
  bool pushed = false;
  switch (rule->pass) {
    case Pass::kText: pushed = call->Push(reinterpret_cast<uintptr_t>(a.text)); break;
    case Pass::kStorage:
      if (a.variable == nullptr || !a.variable->array) return E_TYPE_MISMATCH;
      pushed = call->Push(reinterpret_cast<uintptr_t>(a.variable->base));
      break;
    case Pass::kFloat: {
      uint32_t bits;
      memcpy(&bits, &a.float32, sizeof bits);
      pushed = call->Push(bits);
      break;
    }
    case Pass::kDouble: pushed = call->PushDouble(a.float64); break;
    case Pass::kInt32:
      pushed = call->Push(p->type == T_INT ? static_cast<uintptr_t>(static_cast<intptr_t>(a.int32))
                                           : static_cast<uintptr_t>(static_cast<uint32_t>(a.int32)));
      break;
    case Pass::kElementAddress:
      if (a.element == nullptr) return E_BAD_ARG_KIND;  // a value, not a variable
      pushed = call->Push(reinterpret_cast<uintptr_t>(a.element));
      break;
    case Pass::kHeld: pushed = call->Push(a.object); break;
    case Pass::kWindowHandle:
      // any live window or dialog, a modal one too: a number held in the variable is none
      pushed = call->Push(platform::WindowHandleOf(reinterpret_cast<void *>(a.object)));
      break;
    case Pass::kRecord: {
      const Variable *head = reinterpret_cast<const Variable *>(a.object);
      if (head == nullptr) return E_BAD_ARG_KIND;
      call->records.emplace_back();
      if (!call->records.back().Build(head, a.variable->extra)) return E_BAD_ARG_KIND;
      pushed = call->Push(reinterpret_cast<uintptr_t>(call->records.back().buffer));
      break;
    }
  }
  return pushed ? E_NONE : E_ARG_COUNT;
}

}  // namespace

// Stores the routine's result by its declared type.
static void StoreResult(Vantor *vm, Statement *st, int type, const external::Result &r) {
  switch (type) {
    case T_STRING: {
      const char *text = reinterpret_cast<const char *>(static_cast<uintptr_t>(r.integer));
      vm->StringResult(st, text != nullptr ? text : "", text != nullptr ? strlen(text) : 0);
      break;
    }
    case T_INT: case T_WORD: case T_UINT:
      vm->IntResult(st, static_cast<int32_t>(static_cast<uint32_t>(type == T_WORD ? r.integer & 0xFFFF : r.integer)));
      break;
    case T_FLOAT: vm->FloatResult(st, static_cast<float>(r.real)); break;
    case T_DOUBLE: vm->DoubleResult(st, r.real); break;
    case T_INT64: case T_UINT64: memcpy(vm->resultInt64->data, &r.integer, 8); break;
    case T_POINTER:
      StoreHandle(vm->resultPointer->data, static_cast<uintptr_t>(r.integer));
      vm->resultPointer->target = nullptr;
      break;
    default: break;
  }
  // A WORD comes back as the INT of the same value: there is no WORD result variable.
  st->resultKind = static_cast<uint8_t>(type == T_WORD ? T_INT : type);
}

// Name arg, ...   (CALL Name, arg, ...; Name(arg, ...) in expressions)
Statement *Vantor::CallExternal(Statement *st) {
  if (st->count == 0) return Error(E_SYNTAX);
  Variable *label = FindVariable(st->args[0], nullptr, false);
  if (label == nullptr || label->type != T_LABEL_0 || !label->external) return Error(E_TYPE_MISMATCH);
  int values = st->count - 1;
  if (label->unit != 0 && values != label->unit) return Error(E_ARG_COUNT);
  // a library that DECLARE holds is not loaded and freed again: that would only count up and
  // down the references to a module that stays loaded
  void *library = external::HeldLibrary(label->text);
  bool held = library != nullptr;
  if (!held) library = external::OpenLibrary(label->text);
  if (library == nullptr) return Error(E_LIBRARY_NOT_LOADED);
  void *entry = external::EntryOf(library, label->alias != nullptr ? label->alias : label->name);
  if (entry == nullptr) {
    if (!held) external::CloseLibrary(library);
    return Error(E_ENTRY_NOT_FOUND);
  }
  CallFrame call;
  const Variable *p = label->parameters != nullptr ? label->parameters->next : nullptr;
  for (int i = 1; i <= values && errorCode == 0; ++i, p = p != nullptr ? p->next : nullptr) {
    ArgValue a;
    if (FetchArg(&a, st, i, WANT_ANY) == nullptr) break;
    if (ErrorCode error = Marshal(a, p, &call)) Error(error);
  }
  if (errorCode == 0) {
    int type = label->extra;
    external::Returns returns = type == T_FLOAT    ? external::Returns::kFloat
                                : type == T_DOUBLE ? external::Returns::kDouble
                                                   : external::Returns::kInteger;
    external::Result r = external::Call(entry, call.words, call.count, returns);
    StoreResult(this, st, type, r);
    for (ExternalRecord &record : call.records) record.CopyBack();
  }
  if (!held) external::CloseLibrary(library);
  return errorCode == 0 ? st : nullptr;
}

// FREE_LIBRARY name
Statement *Vantor::FreeLibrary(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue name;
  if (FetchArg(&name, st, 0, T_STRING) == nullptr) return nullptr;
  external::CloseLoadedLibrary(name.text);
  return st;
}
