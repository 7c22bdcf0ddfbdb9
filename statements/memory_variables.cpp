// Variables made and released at run time: NEW makes an anonymous variable that only pointers
// reach, DELETE and FREE_VAR release variables, TYPE_OF and IS_ARRAY ask about them. A release
// first makes sure nothing else still refers to the variable, so no pointer is left dangling.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "interp/vantor.h"

namespace {

constexpr TokenText kIntToken = OpcodeTokenText(OP_INT);  // INT written as the function token
constexpr int kMaxDepth = 32;

uint8_t *StorageOf(const Variable *v) {
  return v->array ? v->base : v->data;
}

// Calls f for every variable of a chain and of the records its variables hold.
template <typename F>
void VisitChain(Variable *first, F &f, int depth) {
  for (Variable *v = first; v != nullptr && depth < kMaxDepth; v = v->next) {
    f(v);
    if (v->type != T_USER_0 || v->count == 0 || v->byReference || StorageOf(v) == nullptr) continue;
    for (uint32_t i = 0; i < v->count; ++i) {
      Variable *head =
          reinterpret_cast<Variable *>(LoadHandle(StorageOf(v) + i * sizeof(uintptr_t)));
      if (head != nullptr) VisitChain(head->next, f, depth + 1);
    }
  }
}

}  // namespace

// Every variable the interpreter knows: the chain, the scopes of the routines that wait for a
// return, the dynamic variables, and the members of their records.
template <typename F>
static void VisitAll(Vantor *vm, F f) {
  VisitChain(&vm->stdoutVar, f, 0);
  for (PtrList::Node *n = vm->scopeStack.Head(); n != nullptr; n = n->next) {
    VisitChain(static_cast<Variable *>(n->data), f, 0);
  }
  for (Variable *v : vm->dynamicVariables) VisitChain(v, f, 0);
}

// The variable a pointer points to, when the interpreter still knows it; a variable released
// behind the pointer's back (a routine's local after its return) is none.
static Variable *KnownTarget(Vantor *vm, const Variable *pointer) {
  Variable *target = pointer != nullptr && pointer->type == T_POINTER ? pointer->target : nullptr;
  bool known = false;
  if (target != nullptr) VisitAll(vm, [&](Variable *o) { known = known || o == target; });
  return known ? target : nullptr;
}

// Releases a variable as DeleteVariable does. A variable whose storage another one uses (a
// parameter bound to it), the first variable of a waiting scope and the system result
// variables stay (error 21): releasing them would leave the engine reading freed memory.
void Vantor::ReleaseVariable(Variable *v) {
  if (v == resultFloat || v == resultInt || v == resultInt64 || v == resultDouble ||
      v == resultString || v == resultPointer) {
    Error(E_BUILTIN_VARIABLE);
    return;
  }
  std::vector<Variable *> gone{v};  // v and the members of its records
  if (v->type == T_USER_0) {
    auto collect = [&gone](Variable *m) { gone.push_back(m); };
    Variable *self = v->next;
    v->next = nullptr;
    VisitChain(v, collect, 0);
    v->next = self;
    gone.erase(gone.begin() + 1);  // v itself was visited again
  }
  const uint8_t *storage = StorageOf(v);
  size_t bytes = static_cast<size_t>(TypeWidth(v->type)) * v->count;
  bool shared = false;
  VisitAll(this, [&](Variable *o) {
    if (o != v && o->byReference && storage != nullptr && v->count > 0 && !v->byReference &&
        o->data >= storage && o->data < storage + bytes) {
      shared = true;
    }
  });
  // The first variable of a scope that waits for a routine's return is where that scope is
  // restored from.
  for (PtrList::Node *n = scopeStack.Head(); n != nullptr; n = n->next)
    shared = shared || n->data == v;
  if (shared) {
    Error(E_BUILTIN_VARIABLE);
    return;
  }
  ErrorCode error = errorCode;
  errorCode = E_NONE;
  DeleteVariable(v);
  if (errorCode != 0) return;
  errorCode = error;
  auto dynamic = std::find(dynamicVariables.begin(), dynamicVariables.end(), v);
  if (dynamic != dynamicVariables.end()) dynamicVariables.erase(dynamic);
  VisitAll(this, [&gone](Variable *o) {
    if (o->type == T_POINTER && o->target != nullptr &&
        std::find(gone.begin(), gone.end(), o->target) != gone.end()) {
      o->target = nullptr;
      if (o->data != nullptr) StoreHandle(o->data, 0);
    }
  });
}

void Vantor::ReleaseMemoryAndDynamics() {
  for (Variable *v : dynamicVariables) ReleaseVariables(v, false);
  dynamicVariables.clear();
  for (MemoryBlock &b : memoryBlocks) free(b.address);
  memoryBlocks.clear();
}

// NEW(type, count) -> POINTER to a fresh variable of count elements ("temp" or "temp[count]")
Statement *Vantor::New(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  const char *text = st->args[0];
  while (*text == ' ') ++text;
  char name[kArgSlotSize];
  snprintf(name, sizeof name, "%.*s", static_cast<int>(strcspn(text, " \t")), text);
  ArgValue n;
  if (FetchArg(&n, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  int32_t count = n.int32 > 1 ? n.int32 : 1;  // at least one element, as records have
  char definition[32];
  snprintf(definition, sizeof definition, count > 1 ? "temp[%d]" : "temp", count);
  int type = strcmp(name, kIntToken.bytes) == 0 ? T_INT : TypeByName(name);
  TypeDescriptor *record = type < 0 ? FindType(name) : nullptr;

  Variable *v = nullptr;
  if (type >= 0 || record != nullptr) {
    // Made as the only variable of an empty scope, then taken out of it.
    Variable *saved = decimalPrecVar.next;
    decimalPrecVar.next = nullptr;
    if (record == nullptr) {
      CreateVariable(definition, type, 1, nullptr);
    } else if (Statement *define = NewStatement(kMaxArgs)) {
      snprintf(define->args[0], kArgSlotSize, "%s", definition);
      define->count = 1;
      DefineUserType(define, record);
      FreeStatement(define);
    }
    v = decimalPrecVar.next;
    decimalPrecVar.next = saved;
    if (saved != nullptr) saved->previous = &decimalPrecVar;
    if (v != nullptr) v->previous = nullptr;
    if (errorCode != 0) {
      ReleaseVariables(v, false);
      return nullptr;
    }
    dynamicVariables.push_back(v);
  }
  StoreHandle(resultPointer->data, v != nullptr ? reinterpret_cast<uintptr_t>(StorageOf(v)) : 0);
  resultPointer->target = v;
  st->resultKind = T_POINTER;
  return st;
}

// DELETE pointer   -- releases the variable it points to; the pointer becomes 0
// A target the interpreter does not know (any more) is not touched.
Statement *Vantor::Delete(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue p;
  if (FetchArg(&p, st, 0, T_POINTER) == nullptr) return nullptr;
  Variable *pointer = p.variable;
  Variable *target = KnownTarget(this, pointer);
  if (target != nullptr) {
    ReleaseVariable(target);
    if (errorCode != 0) return nullptr;
  }
  if (pointer != nullptr) {
    pointer->target = nullptr;
    if (pointer->data != nullptr) StoreHandle(pointer->data, 0);
  }
  return st;
}

// FREE_VAR name, ...   -- stops at the first that cannot be released
Statement *Vantor::FreeVar(Statement *st) {
  for (int i = 0; i < st->count; ++i) {
    Variable *v = FindVariable(st->args[i], nullptr, true);
    if (v == nullptr) return nullptr;
    ReleaseVariable(v);
    if (errorCode != 0) return nullptr;
  }
  return st;
}

// TYPE_OF(pointer) -> type code of what it points to, -1 for nothing
Statement *Vantor::TypeOf(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue p;
  if (FetchArg(&p, st, 0, T_POINTER) == nullptr) return nullptr;
  const Variable *target = KnownTarget(this, p.variable);
  return IntResult(st, target != nullptr ? target->type : -1);
}

// IS_ARRAY(value) -> 1 for an array or string variable (or a pointer to one), else 0
Statement *Vantor::IsArray(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue a;
  if (FetchArg(&a, st, 0, WANT_ANY) == nullptr) return nullptr;
  const Variable *v = a.variable;
  if (v != nullptr && v->type == T_POINTER && KnownTarget(this, v) != nullptr) v = v->target;
  return IntResult(st, v != nullptr && v->array ? 1 : 0);
}
