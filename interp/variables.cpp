// The variable chain: creating, resolving, deleting and releasing variables.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/evaluator_ops.h"
#include "interp/numbers.h"
#include "interp/platform.h"
#include "interp/vantor.h"

namespace {

constexpr int kMaxReference = 1023;

bool SameName(const char *a, const char *b) {
  return strcasecmp(a, b) == 0;
}

// Copies at most the stored name length of [from, to) into name.
void CopyName(char *name, const char *from, const char *to) {
  size_t n = static_cast<size_t>(to - from);
  if (n > static_cast<size_t>(kMaxNameLength)) n = kMaxNameLength;
  memcpy(name, from, n);
  name[n] = '\0';
}

// The first c outside double quotes and brackets at or after from, or nullptr.
const char *FindOutside(const char *from, char c) {
  bool quoted = false;
  int depth = 0;
  for (const char *p = from; *p != '\0'; ++p) {
    if (*p == '"') quoted = !quoted;
    if (quoted) continue;
    if (*p == c && depth == 0) return p;
    if (*p == '[') ++depth;
    if (*p == ']' && depth > 0) --depth;
  }
  return nullptr;
}

// The "]" that closes the "[" at open, or nullptr.
const char *MatchingBracket(const char *open) {
  bool quoted = false;
  int depth = 0;
  for (const char *p = open; *p != '\0'; ++p) {
    if (*p == '"') quoted = !quoted;
    if (quoted) continue;
    if (*p == '[') ++depth;
    if (*p == ']' && --depth == 0) return p;
  }
  return nullptr;
}

// Splits an index list "i, j, k" (up to the closing bracket at to) at its top-level commas;
// returns the number of indices, 4 for more than three.
int SplitIndices(const char *from, const char *to, const char *starts[3], const char *ends[3]) {
  int n = 0;
  int depth = 0;
  bool quoted = false;
  const char *start = from;
  for (const char *p = from;; ++p) {
    bool atEnd = p == to;
    if (!atEnd) {
      if (*p == '"') quoted = !quoted;
      if (quoted) continue;
      if (*p == '[' || *p == '(') ++depth;
      if (*p == ']' || *p == ')') --depth;
    }
    if (atEnd || (*p == ',' && depth == 0)) {
      if (n == 3) return 4;
      starts[n] = start;
      ends[n] = p;
      ++n;
      start = p + 1;
      if (atEnd) return n;
    }
  }
}

// The text of [from, to) in buffer, blanks skipped at the start, at most kMaxReference bytes.
const char *CopyText(char *buffer, const char *from, const char *to) {
  while (from < to && (*from == ' ' || *from == '\t')) ++from;
  size_t n = static_cast<size_t>(to - from);
  if (n > static_cast<size_t>(kMaxReference)) n = kMaxReference;
  memcpy(buffer, from, n);
  buffer[n] = '\0';
  return buffer;
}

Variable *LastOf(Variable *v) {
  while (v->next != nullptr) v = v->next;
  return v;
}

// Could be SYSTEM_STDOUT0, SYSTEM_STDIN0 or DECIMAL_PREC: the two first letters tell.
bool IsBuiltinName(const char *name) {
  unsigned char c0 = static_cast<unsigned char>(name[0]) | 0x20;
  unsigned char c1 = c0 != 0x20 ? static_cast<unsigned char>(name[1]) | 0x20 : 0;
  return (c0 == 's' && c1 == 'y') || (c0 == 'd' && c1 == 'e');
}

// A reference that is a name and nothing else (no "#", index, member or blank) needs no
// splitting; its length in *length.
bool IsPlainName(const char *text, size_t *length) {
  size_t n = 0;
  for (unsigned char c; (c = static_cast<unsigned char>(text[n])) != '\0'; ++n) {
    bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    if (!letter && c != '_' && !(n > 0 && c >= '0' && c <= '9')) return false;
  }
  *length = n;
  return n > 0;
}

}  // namespace

Variable *Vantor::ResultVariable(int resultKind) const {
  switch (resultKind) {
    case T_STRING:
      return resultString;
    case T_INT:
    case T_UINT:
      return resultInt;
    case T_FLOAT:
      return resultFloat;
    case T_DOUBLE:
      return resultDouble;
    case T_POINTER:
      return resultPointer;
    case T_INT64:
    case T_UINT64:
      return resultInt64;
    default:
      return nullptr;
  }
}

void Vantor::SetUpBuiltinVariables() {
  ++variableGeneration;
  stdoutVar = Variable{};
  stdinVar = Variable{};
  decimalPrecVar = Variable{};
  strcpy(stdoutVar.name, "SYSTEM_STDOUT0");
  strcpy(stdinVar.name, "SYSTEM_STDIN0");
  strcpy(decimalPrecVar.name, "DECIMAL_PREC");
  stdStreams[0] = reinterpret_cast<uintptr_t>(stdin);
  stdStreams[1] = reinterpret_cast<uintptr_t>(stdout);
  stdinVar.type = stdoutVar.type = T_FILE;
  openStreams.insert(stdStreams[0]);
  openStreams.insert(stdStreams[1]);
  stdinVar.data = reinterpret_cast<uint8_t *>(&stdStreams[0]);
  stdoutVar.data = reinterpret_cast<uint8_t *>(&stdStreams[1]);
  decimalPrecVar.type = T_SYSTEM_0;
  decimalPrecVar.data = reinterpret_cast<uint8_t *>(&decimalPrecision);
  stdoutVar.builtin = stdinVar.builtin = decimalPrecVar.builtin = 1;
  stdoutVar.next = &stdinVar;
  stdinVar.previous = &stdoutVar;
  stdinVar.next = &decimalPrecVar;
  decimalPrecVar.previous = &stdinVar;
}

bool Vantor::CreateSystemVariables() {
  resultFloat = CreateVariable("SYSTEM_FLOAT0", T_FLOAT, 1, nullptr);
  resultInt = CreateVariable("SYSTEM_INT0", T_INT, 1, nullptr);
  resultInt64 = CreateVariable("SYSTEM_INT64", T_INT64, 1, nullptr);
  resultDouble = CreateVariable("SYSTEM_DOUBLE0", T_DOUBLE, 1, nullptr);
  resultString = CreateVariable("SYSTEM_STRING0[65535]", T_ISTRING, 1, nullptr);
  resultPointer = CreateVariable("SYSTEM_POINTER0", T_POINTER, 1, nullptr);
  return resultFloat && resultInt && resultInt64 && resultDouble && resultString && resultPointer;
}

// A new record at the end of chain, with the name and type; nullptr with the error set.
static Variable *AppendRecord(Vantor *vm, Variable *chain, const char *name, int type) {
  if (vm->FindInChain(chain, name) != nullptr) return vm->Error(E_ALREADY_DEFINED);
  Variable *v = vm->NewRecord();
  if (v == nullptr) return vm->Error(E_OUT_OF_MEMORY);
  // The chain's end: the index of a long chain knows it.
  NameIndex *index =
      vm->useCaches ? vm->nameIndexes.For(chain == &vm->stdinVar ? vm->decimalPrecVar.next : chain)
                    : nullptr;
  Variable *last =
      index != nullptr && index->tail()->next == nullptr ? index->tail() : LastOf(chain);
  last->next = v;
  v->previous = last;
  strcpy(v->name, name);
  vm->nameIndexes.Appended(last, v);
  v->type = static_cast<uint8_t>(type);
  return v;
}

// The size a dimension's text [from, to) gives: a number, or an expression evaluated. False
// with the error set.
static bool DimensionSize(Vantor *vm, const char *from, const char *to, int64_t *size) {
  char text[kMaxReference + 1];
  CopyText(text, from, to);
  unsigned char c = static_cast<unsigned char>(text[0]);
  if (c == '(' || c == '@' || c == kOpcodeToken || (c >= 'a' && c <= 'z') ||
      (c >= 'A' && c <= 'Z')) {
    *size = TruncToInt32(vm->Evaluate(text));
    if (vm->errorCode != 0) return false;
  } else {
    *size = ParseInt32(text);
  }
  if (*size == 0) return vm->Error(E_ZERO_DIMENSION), false;
  // A negative or huge dimension cannot be stored; it is out of range, not a crash.
  if (*size < 0 || *size > 0x7FFFFFFE) return vm->Error(E_OUT_OF_RANGE), false;
  return true;
}

// The dimensions in the brackets at bracket into v, *n multiplied by each. False with the error
// set.
static bool SetDimensions(Vantor *vm, Variable *v, const char *bracket, int type, uint64_t *n) {
  const char *close = MatchingBracket(bracket);
  if (close == nullptr) return vm->Error(E_SYNTAX), false;
  const char *starts[3], *ends[3];
  int dims = SplitIndices(bracket + 1, close, starts, ends);
  if (dims > 3) dims = 3;
  for (int d = 0; d < dims; ++d) {
    int64_t size;
    if (!DimensionSize(vm, starts[d], ends[d], &size)) return false;
    v->dimensions[d] = static_cast<int32_t>(size);
    *n *= static_cast<uint64_t>(size);
    if (*n > 0x7FFFFFFF) return vm->Error(E_OUT_OF_MEMORY), false;
  }
  if (type == T_ISTRING) {
    v->dimensions[0] += 1;
    v->unit = 1;
    v->capacity = v->dimensions[0];
    *n += 1;
    // Addressing steps one declared length + 1 per string: give every string its room.
    uint64_t storageElements = static_cast<uint64_t>(v->dimensions[0]) *
                               (v->dimensions[1] > 0 ? v->dimensions[1] : 1) *
                               (v->dimensions[2] > 0 ? v->dimensions[2] : 1);
    if (storageElements > *n) *n = storageElements;
  }
  return true;
}

// Storage for n elements of the type. False with the error set.
static bool TakeStorage(Vantor *vm, Variable *v, int type, uint64_t n, bool array) {
  // One zero byte more than the elements: a string whose last byte was overwritten by a
  // single character still ends inside its storage.
  uint32_t width = TypeWidth(type);
  // The product's address space holds no variable of 2 GB or more: every build refuses one
  // alike, instead of some of them trying to take it.
  if (n * width + 1 > 0x7FFFFFFF) return vm->Error(E_OUT_OF_MEMORY), false;
  uint8_t *storage = static_cast<uint8_t *>(calloc(n * width + 1, 1));
  if (storage == nullptr) return vm->Error(E_OUT_OF_MEMORY), false;
  v->data = storage;
  if (array) {
    v->base = storage;
    v->array = 1;
  }
  v->count = static_cast<uint32_t>(n);
  return true;
}

// name[dimensions] -> a new variable at the end of parent's chain (or the current chain).
Variable *Vantor::CreateVariable(const char *definition, int type, uint32_t count,
                                 Variable *parent) {
  const char *bracket = FindOutside(definition, '[');
  const char *nameEnd = bracket != nullptr ? bracket : definition + strlen(definition);
  if (type == T_ISTRING && bracket == nullptr) return Error(E_ISTRING_NO_SIZE);
  char name[kMaxNameLength + 1];
  CopyName(name, definition, nameEnd);
  bool plainCall = parent == nullptr && InPlainCall();
  Variable *v = AppendRecord(this, parent != nullptr ? parent : &stdinVar, name, type);
  if (v == nullptr) return nullptr;
  if (!plainCall || !GrowPlainCall(v, bracket != nullptr)) ++variableGeneration;
  if (type == T_STRING) {
    v->capacity = v->unit = kStringUnit;
    if (count > 0) count = kStringUnit;
  }
  if (count == 0) {
    v->array = bracket != nullptr || type == T_STRING;
    return v;
  }
  uint64_t n = count;
  if (bracket != nullptr && !SetDimensions(this, v, bracket, type, &n)) return nullptr;
  if (!TakeStorage(this, v, type, n, bracket != nullptr)) return nullptr;
  if (type == T_ISTRING) v->type = T_STRING;
  if (type == T_STRING && bracket == nullptr) {
    v->unit = 1;
    v->dimensions[0] = kStringUnit;
    v->base = v->data;
    v->array = 1;
  }
  return v;
}

namespace {

// The parts of a reference text: #name[indices].member
struct Reference {
  bool deref = false;
  const char *name = nullptr;  // start of the name
  const char *nameEnd = nullptr;
  const char *open = nullptr;    // "[" of the index part, or nullptr
  const char *member = nullptr;  // text after the first "." outside quotes and brackets
  uintptr_t pointed = 0;         // #name: the element address the pointer holds
};

Reference SplitReference(const char *text) {
  Reference r;
  size_t length = strlen(text);
  const char *dot = length >= 2 ? FindOutside(text, '.') : nullptr;
  const char *end = dot != nullptr ? dot : text + length;
  r.member = dot != nullptr ? dot + 1 : nullptr;
  r.deref = text[0] == '#';
  r.name = r.deref ? text + 1 : text;
  if (length >= 2) {
    for (const char *p = r.name; p < end; ++p) {
      if (*p == '[') {
        r.open = p;
        end = p;
        break;
      }
    }
  }
  r.nameEnd = r.name;
  while (r.nameEnd < end && *r.nameEnd != ' ' && *r.nameEnd != '\t') ++r.nameEnd;
  return r;
}

bool StartsWithEventWindow(const char *text) {
  return StartsWithConstant(text, EV_WINDOW);
}

}  // namespace

static bool SelectIndices(Vantor *vm, Variable *v, const char *open);

// Moves data to the element the index list at open addresses. False with the error set.
static bool SelectElement(Vantor *vm, Variable *v, const char *open) {
  if (vm->referenceNesting >= evaluator::kMaxReferenceNesting)
    return vm->Error(E_EXPR_TOO_COMPLEX), false;
  ++vm->referenceNesting;
  bool ok = SelectIndices(vm, v, open);
  --vm->referenceNesting;
  return ok;
}

static bool SelectIndices(Vantor *vm, Variable *v, const char *open) {
  const char *close = MatchingBracket(open);
  if (close == nullptr) return vm->Error(E_SYNTAX), false;
  const char *starts[3], *ends[3];
  int n = SplitIndices(open + 1, close, starts, ends);
  if (n > 3) return vm->Error(E_OUT_OF_RANGE), false;
  int64_t index[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    char text[kMaxReference + 1];
    CopyText(text, starts[i], ends[i]);
    if (evaluator::HoldsOperator(text, text + strlen(text))) {
      index[i] = TruncToInt32(vm->Evaluate(text));
      if (vm->errorCode != 0) return false;
    } else if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-') {
      index[i] = ParseInt32(text);
    } else {
      Variable *iv = vm->FindVariable(text, nullptr, false);
      if (iv == nullptr) return false;
      if (iv->type != T_INT || iv->data == nullptr) return vm->Error(E_TYPE_MISMATCH), false;
      int32_t value;
      memcpy(&value, iv->data, sizeof value);
      index[i] = value;
    }
    // Below 0 is as far outside the storage as beyond the end.
    if (index[i] > static_cast<int64_t>(v->dimensions[i]) - 1 || index[i] < 0) {
      return vm->Error(E_OUT_OF_RANGE), false;
    }
  }
  int64_t d1 = v->dimensions[0], d2 = v->dimensions[1];
  int64_t element = n == 1   ? index[0]
                    : n == 2 ? index[0] + index[1] * d1
                             : index[0] + (index[2] * d2 + index[1]) * d1;
  if (v->type == T_STRING) {
    v->data = v->base + element * v->unit;
    if (v->unit == 1) v->capacity = n == 1 ? 1 : static_cast<int32_t>(d1 - index[0]);
  } else {
    v->data = v->base + element * TypeWidth(v->type);
  }
  return true;
}

// #p without an index is the element p points to (p = a[2], or a parameter given a[2]): the
// address p holds, when it still lies on an element of the variable's storage.
static void SelectPointedElement(Variable *v, uintptr_t at) {
  uintptr_t base = reinterpret_cast<uintptr_t>(v->base);
  uint64_t bytes = static_cast<uint64_t>(TypeWidth(v->type)) * v->count;
  uint64_t step = v->type == T_STRING ? static_cast<uint64_t>(v->unit) : TypeWidth(v->type);
  if (v->base == nullptr || step == 0 || at < base || at - base >= bytes) return;
  uint64_t offset = at - base;
  if (offset % step != 0) return;
  v->data = v->base + offset;
  if (v->type == T_STRING && v->unit == 1 && v->dimensions[0] > 0) {
    uint64_t row = static_cast<uint64_t>(v->dimensions[0]);
    v->capacity = v->dimensions[0] - static_cast<int32_t>(offset % row);
  }
}

// The WINDOW variable whose element holds the window of the event being handled.
static Variable *FindEventWindow(Vantor *vm, Variable *start) {
  for (Variable *v = start; v != nullptr; v = v->next) {
    if (v->type != T_WINDOW || v->count == 0) continue;
    uint8_t *first = v->array ? v->base : v->data;
    uint32_t elements = v->array ? v->count : 1;
    for (uint32_t i = 0; i < elements; ++i) {
      uint8_t *element = first + i * sizeof(uintptr_t);
      if (LoadHandle(element) == vm->eventWindow) {
        v->data = element;
        return v;
      }
    }
  }
  return nullptr;
}

// The window of the event being handled, in the chain from `from`, else (for a lookup from the
// current scope) in the main level's.
static Variable *FindEventWindowFrom(Vantor *vm, Variable *from, const Variable *start) {
  Variable *found = FindEventWindow(vm, from);
  Variable *main = vm->MainScope();
  if (found == nullptr && main != nullptr && start == nullptr) found = FindEventWindow(vm, main);
  return found != nullptr ? found : vm->Error(E_UNDEFINED_NAME);
}

// Where a plain name of the whole chain is remembered: its slot by the hash of its text.
static inline Vantor::RecentLookup *RecentSlot(Vantor *vm, const char *name, size_t length) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(name[i])) * 16777619u;
  return &vm->recentLookups[h % Vantor::kRecentLookups];
}

// The record the name was found to be last, at its first element, while what finding it rested
// on stands; else nullptr.
static inline Variable *RecentlyFound(Vantor *vm, const Vantor::RecentLookup &recent,
                                      const char *name, size_t length) {
  Variable *v = !recent.found.Empty() && recent.key == vm->CurrentLookupKey() &&
                        memcmp(recent.text, name, length + 1) == 0
                    ? vm->Take(recent.found)
                    : nullptr;
  if (v != nullptr) SelectWhole(v);
  return v;
}

// A plain name found in the chain (or the main level's) is the same record while no record
// is made or freed and the scopes stay.
static inline Variable *Remember(Vantor *vm, Vantor::RecentLookup *recent, const char *name,
                                 size_t length, Variable *v) {
  if (recent == nullptr) return v;
  memcpy(recent->text, name, length + 1);
  recent->found = vm->Keep(v);
  recent->key = vm->CurrentLookupKey();
  return v;
}

// What a #pointer refers to; nullptr when its target is gone.
static inline Variable *PointerTarget(Variable *pointer, Reference *r) {
  if (pointer->type == T_POINTER && pointer->data != nullptr)
    r->pointed = LoadHandle(pointer->data);
  Variable *target = pointer->target;
  return target != nullptr && VariablePool::IsLive(target) ? target : nullptr;
}

// The matched record at the element the reference addresses. False with the error set.
static inline bool SelectAddressed(Vantor *vm, Variable *match, const Reference &r) {
  SelectWhole(match);  // (an element's selection narrows it again)
  if (!match->array) return true;
  if (r.open != nullptr) return SelectElement(vm, match, r.open);
  if (r.pointed != 0) SelectPointedElement(match, r.pointed);
  return true;
}

// The member of the record a record variable holds.
static Variable *FindMember(Vantor *vm, const Variable *record, const char *member) {
  // a record parameter the call left unbound has no record to hold members
  if (record->data == nullptr) return vm->Error(E_UNDEFINED_NAME);
  Variable *head = reinterpret_cast<Variable *>(LoadHandle(record->data));
  if (head == nullptr) return vm->Error(E_UNDEFINED_NAME);
  return vm->FindVariable(member, head, true);
}

// #name[indices].member -> the variable, its data at the addressed element. With allowStatement,
// a reference that names no variable may be a function-like statement, run in its place.
Variable *Vantor::FindVariable(const char *reference, Variable *start, bool allowStatement) {
  Variable *from = start != nullptr ? start : &stdoutVar;
  if (StartsWithEventWindow(reference) && strchr(reference, '[') == nullptr)
    return FindEventWindowFrom(this, from, start);
  Reference r;
  size_t plainLength;
  RecentLookup *recent = nullptr;  // where a plain name of the whole chain is remembered
  if (IsPlainName(reference, &plainLength)) {
    r.name = reference;
    r.nameEnd = reference + plainLength;
    if (useCaches && start == nullptr && errorCode == 0 && plainLength < sizeof recent->text) {
      recent = RecentSlot(this, reference, plainLength);
      if (Variable *v = RecentlyFound(this, *recent, reference, plainLength)) return v;
    }
  } else {
    r = SplitReference(reference);
  }
  char name[kMaxNameLength + 1];
  CopyName(name, r.name, r.nameEnd);
  Variable *match = FindInChain(from, name);
  if (match != nullptr && r.deref) match = PointerTarget(match, &r);
  if (match != nullptr && !SelectAddressed(this, match, r)) return nullptr;
  if (match == nullptr && errorCode == 0 && start == nullptr && MainScope() != nullptr) {
    match = FindVariable(reference, MainScope(), false);
    if (match == nullptr && errorCode == E_UNDEFINED_NAME) errorCode = E_NONE;
    // the main level's resolution did the member part
    if (match != nullptr) return Remember(this, recent, reference, plainLength, match);
  }
  if (match == nullptr) {
    if (errorCode == 0) errorCode = E_UNDEFINED_NAME;
    if (!allowStatement || errorCode == E_OUT_OF_RANGE) return nullptr;
    errorCode = E_NONE;
    return RunAsStatement(reference);
  }
  if (r.member != nullptr && match->type == T_USER_0) return FindMember(this, match, r.member);
  return Remember(this, recent, reference, plainLength, match);
}

// What FindVariable finds for a plain name, with nothing else done: the current scope, then
// the main level's while a routine runs.
Variable *Vantor::FindPlainName(const char *name) {
  size_t length;
  if (!IsPlainName(name, &length)) return nullptr;
  char copy[kMaxNameLength + 1];
  CopyName(copy, name, name + length);
  Variable *v = FindInChain(&stdoutVar, copy);
  if (v == nullptr && MainScope() != nullptr) v = FindInChain(MainScope(), copy);
  return v;
}

// The first record named name in the chain from `from`. The built-in variables that start the
// chain are compared first; the scope after them, like any chain, is walked while it is short
// and indexed once a walk has been long.
Variable *Vantor::FindInChain(Variable *from, const char *name) {
  Variable *v = from;
  while (v == &stdoutVar || v == &stdinVar || v == &decimalPrecVar) {
    if (IsBuiltinName(name) && SameName(v->name, name)) return v;
    v = v->next;
  }
  if (v == nullptr) return nullptr;
  if (useCaches) {
    if (NameIndex *index = nameIndexes.For(v)) return index->Find(name);
  }
  int walked = 0;
  Variable *anchor = v;
  for (; v != nullptr; v = v->next, ++walked) {
    if (SameName(v->name, name)) break;
  }
  if (useCaches && walked >= NameIndexes::kWalkBeforeIndexing) nameIndexes.Build(anchor);
  return v;
}

bool Vantor::GrowPlainCall(Variable *v, bool array) {
  RoutineFrame &f = routineFrames.back();
  uintptr_t shape = callShapes.Extend(f.shape, v->name, v->type, array);
  if (shape == 0) return false;
  f.shape = shape;
  if (f.scope == nullptr) f.scope = v;  // (a plain call's scope is its chain's first record)
  frameRecords.push_back(v);
  return true;
}

// A call's frame: its routine's shape, and how many records its scope starts with (its
// parameters).
void Vantor::PushRoutineFrame(const Variable *label) {
  uint32_t parameters = 0;
  for (Variable *p = CurrentScope(); p != nullptr; p = p->next) ++parameters;
  runningCall = ++callSerial;
  routineFrames.push_back({label, CurrentScope(), variableGeneration,
                           reinterpret_cast<uintptr_t>(label) | 1, parameters,
                           static_cast<uint32_t>(frameRecords.size()), runningCall});
}

void Vantor::PopRoutineFrame() {
  frameRecords.resize(routineFrames.back().firstRecord);
  routineFrames.pop_back();
  runningCall = routineFrames.empty() ? 0 : routineFrames.back().serial;
}

KeptRecord Vantor::Keep(Variable *v) const {
  if (InPlainCall()) {
    int32_t position = 0;
    for (Variable *p = CurrentScope(); p != nullptr; p = p->next, ++position) {
      if (p == v) return {nullptr, position};
    }
  }
  return {v, -1};
}

void Vantor::FreeRecord(Variable *v) {
  if (v == nullptr) return;
  ++variableGeneration;
  DropRecord(v);
}

void Vantor::DropRecord(Variable *v) {
  if (v == nullptr) return;
  nameIndexes.Forget(v);
  variablePool.Release(v);
}

// A reference that is no variable, run as a function-like statement: its result variable.
Variable *Vantor::RunAsStatement(const char *reference) {
  Statement *st = NewStatement(kMaxArgs);
  if (st == nullptr) return Error(E_UNDEFINED_NAME);
  char line[kMaxReference + 1];
  CopyText(line, reference, reference + strlen(reference));
  Variable *result = nullptr;
  if (!ParseLine(st, line)) {
    errorCode = E_UNDEFINED_NAME;
  } else if ((this->*HandlerOf(st->opcode))(st) != nullptr) {
    result = ResultVariable(st->resultKind);
    if (result == nullptr) errorCode = E_UNDEFINED_NAME;
  }
  FreeStatement(st);
  return result;
}

Variable *Vantor::DeleteVariable(const char *reference) {
  Variable *v = FindVariable(reference, nullptr, true);
  return v != nullptr ? DeleteVariable(v) : nullptr;
}

// Unlinks and frees one variable; its files stay open and its windows are not destroyed.
Variable *Vantor::DeleteVariable(Variable *v) {
  if (v->builtin) return Error(E_BUILTIN_VARIABLE);
  if ((v->type == T_WINDOW || v->type == T_DIALOG) && v->data != nullptr && v->count > 0) {
    return Error(E_DELETE_WINDOW_VARIABLE);
  }
  if (v->type == T_USER_0 && v->count > 0 && !v->byReference) {
    uint8_t *first = v->array ? v->base : v->data;
    for (uint32_t i = 0; i < v->count; ++i) {
      ReleaseRecord(reinterpret_cast<Variable *>(LoadHandle(first + i * sizeof(uintptr_t))));
      StoreHandle(first + i * sizeof(uintptr_t), 0);
    }
  }
  Variable *previous = v->previous;
  if (previous != nullptr) previous->next = v->next;
  if (v->next != nullptr) v->next->previous = previous;
  if (v->array) v->data = v->base;
  if (v->type == T_LABEL_0 && v->parameters != nullptr) {
    ReleaseVariables(v->parameters, false);  // the list head included
  }
  FreeOwnStorage(v);
  free(v->alias);
  FreeRecord(v);
  return previous;
}

// Releases first and every record after it: windows destroyed, files closed, records of
// user types released, storage and records freed. Built-in variables survive. With
// stopAtParameter the release stops at the last parameter record and keeps it and those before.
void Vantor::ReleaseVariables(Variable *first, bool stopAtParameter, bool quietly) {
  if (first == nullptr) return;
  Variable *last = LastOf(first);
  Variable *stop = first->previous;
  for (Variable *v = last; v != stop; v = v->previous) {
    bool holdsObjects = v->type == T_WINDOW || v->type == T_DIALOG || v->type == T_FILE ||
                        v->type == T_BFILE || v->type == T_USER_0;
    if (!holdsObjects || v->parameter || v->byReference || v->builtin || v->count == 0) continue;
    uint8_t *first = v->array ? v->base : v->data;
    for (uint32_t i = 0; i < (v->array ? v->count : 1); ++i) {
      uint8_t *element = first + i * sizeof(uintptr_t);
      void *object = reinterpret_cast<void *>(LoadHandle(element));
      if (object == nullptr) continue;
      StoreHandle(element, 0);
      if (v->type == T_WINDOW) platform::ReleaseWindowObject(this, object);
      if (v->type == T_DIALOG) platform::ReleaseDialogObject(this, object);
      if (v->type == T_FILE || v->type == T_BFILE) CloseStream(reinterpret_cast<uintptr_t>(object));
      if (v->type == T_USER_0) ReleaseRecord(static_cast<Variable *>(object));
    }
  }
  for (Variable *v = last; v != stop;) {
    Variable *previous = v->previous;
    if (stopAtParameter && v->parameter) {
      v->next = nullptr;
      return;
    }
    if (v->type == T_LABEL_0 && v->parameters != nullptr) {
      ReleaseVariables(v->parameters, false);  // the list head included
      v->parameters = nullptr;
    }
    if (!v->builtin) {
      FreeOwnStorage(v);
      free(v->alias);
      quietly ? DropRecord(v) : FreeRecord(v);
    }
    v = previous;
  }
  if (stop != nullptr) stop->next = nullptr;
}
