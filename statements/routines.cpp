// Routines: DECLARE gives a label its parameters (or names a routine of a library), CALL runs
// a routine in a nested run loop with a fresh local scope, RETURN unwinds to the call frame.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/address_sanitizer.h"
#include "interp/platform.h"
#include "interp/vantor.h"
#include "statements/external_call.h"

namespace {

// Native stack kept free below a new call level: what one level's statements may use at most
// (an expression nests at most 64 evaluations deep), with room for the error's way back.
#ifdef VANTOR_ADDRESS_SANITIZER
constexpr uintptr_t kCallStackReserve = 4u << 20;
#else
constexpr uintptr_t kCallStackReserve = 1u << 20;
#endif

constexpr TokenText kDefineToken = OpcodeTokenText(OP_DEFINE);
constexpr TokenText kIntToken = OpcodeTokenText(OP_INT);  // INT written as the function token

// Types a parameter shares with its argument instead of holding a copy.
bool IsSharedType(int type) {
  return type == T_STRING || type == T_FILE || type == T_WINDOW || type == T_DIALOG ||
         type == T_BFILE || type == T_POINTER;
}

// The type named by a parameter text "name:TYPE", into *type; -1 for a user-defined type.
bool ParameterType(const char *text, int *type) {
  const char *colon = strchr(text, ':');
  if (colon == nullptr) return false;
  const char *name = colon + 1;
  while (*name == ' ' || *name == '\t') ++name;
  char typeName[kArgSlotSize];
  snprintf(typeName, sizeof typeName, "%.*s", static_cast<int>(strcspn(name, " \t")), name);
  *type = TypeByName(typeName);
  return true;
}

}  // namespace

// An external routine's label in the main level's chain, with its library loaded.
static Variable *DeclareExternal(Vantor *vm, const char *name, const char *alias, Statement *st,
                                 const char *library) {
  Variable *label = vm->CreateVariable(name, T_LABEL_0, 0, vm->MainScope());
  if (label == nullptr) return nullptr;
  if (alias != nullptr) {
    label->alias = static_cast<char *>(calloc(kMaxNameLength + 1, 1));
    snprintf(label->alias, kMaxNameLength + 1, "%s", alias);
  }
  label->external = 1;
  label->bang = library[0] == '!';
  snprintf(label->text, sizeof label->text, "%s", library + label->bang);
  if (!external::HoldLibrary(label->text)) return vm->Error(E_LIBRARY_NOT_LOADED);
  label->extra = kResultNone;
  vm->errorCode = E_NONE;
  if (st->count == 3) {
    int type = strcmp(st->args[2], kIntToken.bytes) == 0 ? T_INT : TypeByName(st->args[2]);
    if (type < 0) return vm->Error(E_UNDEFINED_TYPE);
    label->extra = type;
  }
  return label;
}

// DECLARE Name(p:TYPE, ...)  /  DECLARE "library", Name[|Exported](p:TYPE, ...)[, TYPE]
Statement *Vantor::Declare(Statement *st) {
  if (st->count == 0) return st;
  ArgValue library{};
  if (st->count >= 2 && FetchArg(&library, st, 0, T_STRING) == nullptr)
    return Error(E_TYPE_MISMATCH);
  char text[kArgSlotSize];
  snprintf(text, sizeof text, "%s", st->args[st->count >= 2 ? 1 : 0]);
  char *open = strchr(text, '(');
  char *close = open != nullptr ? strrchr(open, ')') : nullptr;
  if (close == nullptr) return Error(E_SYNTAX);
  *open = *close = '\0';
  const char *alias = nullptr;
  char *bar = strchr(text, '|');
  if (bar != nullptr) {
    *bar = '\0';
    alias = bar + 1 + (bar[1] == '|');  // Name|Exported, also written Name||Exported
  }
  for (char *end = text + strlen(text); end > text && (end[-1] == ' ' || end[-1] == '\t');)
    *--end = '\0';

  Variable *label = FindVariable(text, nullptr, false);
  if (label == nullptr) {
    if (st->count < 2) return nullptr;
    errorCode = E_NONE;
    label = DeclareExternal(this, text, alias, st, library.text);
    if (label == nullptr) return nullptr;
  }
  if (label->type != T_LABEL_0) return st;
  if (label->parameters != nullptr) return Error(E_ALREADY_DECLARED);

  Variable *head = NewRecord();
  if (head == nullptr) return Error(E_OUT_OF_MEMORY);
  head->parameter = label->parameter = 1;
  label->parameters = head;
  char line[kArgSlotSize];
  snprintf(line, sizeof line, "%s %s", kDefineToken.bytes, open + 1);
  if (!ParseLine(auxStatement, line)) return nullptr;
  if (label->external) label->unit = auxStatement->count;
  for (int i = 0; i < auxStatement->count; ++i) {
    const char *param = auxStatement->args[i];
    int type;
    if (!ParameterType(param, &type)) return Error(E_SYNTAX);
    char definition[kArgSlotSize];
    snprintf(definition, sizeof definition, "%.*s", static_cast<int>(strcspn(param, ":")), param);
    bool shared = type < 0 || IsSharedType(type) || strchr(definition, '[') != nullptr;
    Variable *p = type < 0 ? nullptr : CreateVariable(definition, type, shared ? 0 : 1, head);
    if (p == nullptr) {
      // a user-defined type: a record reference, given its record by the call
      errorCode = E_NONE;
      p = CreateVariable(definition, T_USER_0, 0, head);
      if (p == nullptr) return nullptr;
      shared = false;
    }
    p->parameter = 1;
    p->byReference = shared;
  }
  return errorCode == 0 ? st : nullptr;
}

// Room for one more call level at the native stack's position here, its frame marks pushed on
// the control stack; false with the error set.
static bool EnterCallLevel(Vantor *vm, uintptr_t here) {
  if (vm->stackLow == 0) vm->stackLow = platform::StackLowEnd();
  // The native stack must hold what a full control stack asks of it; a program that nests
  // deeper inside one level than that finds the call stack full all the same.
  if (vm->stackLow != 0 && here - vm->stackLow < kCallStackReserve) {
    return vm->Error(E_CONTROL_STACK_FULL), false;
  }
  if (!vm->PushControl(static_cast<int32_t>(vm->currentLine)) ||
      !vm->PushControl(Vantor::FRAME_CALL)) {
    return vm->Error(E_CONTROL_STACK_FULL), false;
  }
  return true;
}

// The label of the routine a call names: the one its parse found, else the one of its name.
// Nullptr with the error set.
static Variable *CalledLabel(Vantor *vm, Statement *st) {
  Variable *label = st->kinds[0] == KIND_ROUTINE ? st->routine : nullptr;
  if (label == nullptr) {
    char name[kMaxNameLength + 1];
    if (vm->JumpTarget(st, name, sizeof name) == nullptr) return nullptr;
    label = vm->FindVariable(name, nullptr, false);
  }
  if (label == nullptr) return vm->Error(E_LABEL_NOT_FOUND);
  if (label->type != T_LABEL_0) return vm->Error(E_TYPE_MISMATCH);
  return label;
}

// The routine's parameters, each bound to its argument, into *parameters (nullptr for a routine
// that declares none). False with the error set, the call's scope ended.
static bool BindArguments(Vantor *vm, Statement *st, const Variable *label, Variable *saved,
                          Variable **parameters) {
  *parameters = nullptr;
  if (label->parameters == nullptr) return true;
  *parameters = vm->NewParameters(label->parameters);
  if (*parameters == nullptr) {
    vm->EndCallScope(saved, nullptr, false);
    return vm->Error(E_OUT_OF_MEMORY), false;
  }
  Variable *p = (*parameters)->next;
  for (int i = 1; i < st->count && p != nullptr; ++i, p = p->next) {
    ArgValue a;
    if (vm->FetchArg(&a, st, i, WANT_ANY) == nullptr || !vm->BindParameter(p, a, st->args[i]))
      break;
  }
  if (vm->errorCode == 0) return true;
  vm->EndCallScope(saved, *parameters, false);
  return false;
}

// Runs the routine's lines from its label on; true when a RETURN ended it. The result kind of
// its last line goes to the call's statement.
static bool RunRoutineLines(Vantor *vm, const Variable *label, Statement *st) {
  Statement *line = vm->NewStatement(kMaxArgs);
  bool returned = false;
  // An expression's nesting limit holds within one routine; each level starts afresh.
  int nesting = vm->referenceNesting;
  vm->referenceNesting = 0;
  for (vm->currentLine = static_cast<uint32_t>(label->capacity) + 1;
       line != nullptr && vm->currentLine < vm->lineCount && vm->errorCode == 0;
       ++vm->currentLine) {
    if (vm->lines[vm->currentLine][0] == '\0') continue;
    if (!vm->RunLine(line)) break;
    // (a one-line IF that takes a RETURN parses it into this record)
    if (line->opcode == OP_RETURN) {
      returned = true;
      ++vm->currentLine;
      break;
    }
  }
  if (vm->errorCode != 0) vm->NoteFailure(vm->currentLine);
  vm->referenceNesting = nesting;
  if (line != nullptr) st->resultKind = line->resultKind;
  vm->FreeStatement(line);
  return returned;
}

// CALL name[, arguments]  /  CALL $variable[, arguments]   -- also a call by name
Statement *Vantor::Call(Statement *st) {
  if (st->count == 0) return Error(E_SYNTAX);
  if (!EnterCallLevel(this, reinterpret_cast<uintptr_t>(__builtin_frame_address(0))))
    return nullptr;
  Variable *label = CalledLabel(this, st);
  if (label == nullptr) return nullptr;
  if (label->external) {
    controlDepth -= 2;  // a routine of a library: the external call runs it
    return (this->*HandlerOf(OP_CALL_EXTERNAL))(st);
  }

  Variable *saved = CurrentScope();
  PushScope(saved);
  Variable *parameters;
  if (!BindArguments(this, st, label, saved, &parameters)) return nullptr;
  // The routine's scope: its parameters, then what it defines.
  decimalPrecVar.next = parameters != nullptr ? parameters->next : nullptr;
  if (decimalPrecVar.next != nullptr) decimalPrecVar.next->previous = &decimalPrecVar;
  PushRoutineFrame(label);

  bool returned = RunRoutineLines(this, label, st);
  EndCallScope(saved, parameters, true);
  if (!returned || errorCode != 0 || ended) return nullptr;
  --currentLine;
  return st;
}

// RETURN [value]   -- the value first: its errors belong to this line, and the calls in it
// nest inside this routine's frame
Statement *Vantor::Return(Statement *st) {
  ArgValue a{};
  a.type = T_ARRAY_0;  // no value
  if (st->count > 0 && FetchArg(&a, st, 0, WANT_ANY) == nullptr) return nullptr;
  return ReturnValue(st, a) ? st : nullptr;
}

bool Vantor::ReturnValue(Statement *st, const ArgValue &a) {
  for (;;) {
    int32_t entry = PopControl();
    if (entry == FRAME_CALL) break;
    if (entry <= 89999) return Error(E_RETURN_WITHOUT_CALL), false;
    PopControl();  // the line index of an open WHILE, DO or SELECT
  }
  currentLine = static_cast<uint32_t>(PopControl());
  switch (a.type) {
    case T_STRING: {
      // the text of a string expression already stands in the result variable
      const char *text = a.text != nullptr ? a.text : "";
      size_t n = strnlen(text, resultString->count - 1);
      memmove(resultString->data, text, n);
      resultString->data[n] = '\0';
      st->resultKind = T_STRING;
      break;
    }
    case T_CHAR:
    case T_INT:
    case T_WORD:
    case T_UINT:
      memcpy(resultInt->data, &a.int32, sizeof a.int32);
      st->resultKind = T_INT;
      break;
    case T_FLOAT:
      memcpy(resultFloat->data, &a.float32, sizeof a.float32);
      st->resultKind = T_FLOAT;
      break;
    case T_DOUBLE:
      memcpy(resultDouble->data, &a.float64, sizeof a.float64);
      st->resultKind = T_DOUBLE;
      break;
    case T_POINTER:
      StoreHandle(resultPointer->data, a.object);
      resultPointer->target = a.variable != nullptr ? a.variable->target : nullptr;
      st->resultKind = T_POINTER;
      break;
    case T_INT64:
    case T_UINT64:
      memcpy(resultInt64->data, &a.int64, sizeof a.int64);
      st->resultKind = a.type;
      break;
    default:
      break;
  }
  return true;
}
