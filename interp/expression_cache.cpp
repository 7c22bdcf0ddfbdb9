// The kept forms of expressions: found by their text, made once (expression_compile.cpp reads
// a text into groups, expression_lower.cpp lowers them into steps, expression_run.cpp runs the
// steps), and the groups' own way of running, which does what the evaluator does with such a
// text, in the same order: groups innermost and rightmost first; within a group numbers,
// constants and calls as scanned, then the names next to an operator left to right, then the
// operators by precedence, one comma-separated part after the other.
#include "interp/expression_cache.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "interp/expression_functions.h"
#include "interp/numbers.h"
#include "interp/vantor.h"

using namespace evaluator;

// What FindVariable gives for the name; a plain name found before is taken as found again, with
// what finding it does to the record, while nothing it rests on has changed.
Variable *ExpressionCache::Resolve(Vantor *vm, const Compiled *c, Operand *o) {
  Variable *kept = !o->found.Empty() && vm->errorCode == 0 && o->key == vm->CurrentLookupKey()
                       ? vm->Take(o->found)
                       : nullptr;
  if (kept != nullptr) {
    SelectWhole(kept);
    return kept;
  }
  const char *name = c->names.c_str() + o->name;
  Variable *v = vm->FindVariable(name, nullptr, true);
  // (a record of another name is a statement's result, which must run again each time)
  if (o->plain && v != nullptr && strcasecmp(v->name, name) == 0) {
    o->found = vm->Keep(v);
    o->key = vm->CurrentLookupKey();
  }
  return v;
}

// The function's statement made as the evaluator makes it, run, and its number taken. False
// when the evaluation stops (with the handler's error, if it set one).
bool ExpressionCache::CallFunction(Vantor *vm, Statement *st, uint16_t opcode, const Result *args,
                                   int count, double *value) {
  st->opcode = opcode;  // (the kept record: its slots and their kinds are all written anew)
  st->resultKind = kResultNone;
  st->fileFlag = 0;
  st->callLine[0] = '\0';
  st->rawText = st->callLine;
  for (int i = 0; i < count; ++i) {
    char *slot = st->args[i];
    const Result &a = args[i];
    if (a.text == nullptr) {
      WriteNumberArgument(st, i, a.number);
    } else if (a.string) {
      WriteQuotedArgument(slot, a.text);
      st->kinds[i] = KIND_STRING;
    } else {
      WriteNameArgument(slot, a.negate, a.text);
      st->kinds[i] = a.negate ? KIND_EXPRESSION : KIND_NAME;
    }
  }
  st->count = static_cast<uint16_t>(count);
  if ((vm->*vm->HandlerOf(opcode))(st) == nullptr) return false;
  *value = ResultNumber(vm->ResultVariable(st->resultKind), st->resultKind);
  return true;
}

bool ExpressionCache::Run(Vantor *vm, Compiled *c, double *value, bool *needsText) {
  for (size_t i = 0; c->calls && i < c->operands.size(); ++i) {
    // a handler replaced since (tests do): the text decides, before anything has run
    const Operand &o = c->operands[i];
    if (o.kind == OperandKind::kCall && !IsNumericFunction(vm, o.index)) {
      *needsText = true;
      return false;
    }
  }
  Result results[kMaxNumbers + kMaxStrings];
  vm->stringResult = 0;
  for (const Group &g : c->groups) {
    Outcome next = RunGroup(vm, c, g, results, value);
    if (next != Outcome::kNext) {
      *needsText = next == Outcome::kText;
      return next == Outcome::kDone;
    }
  }
  *value = results[c->groups.back().firstResult].number;
  return true;
}

// One group: its operands' values, its names and minus signs, then its parts into its results.
ExpressionCache::Outcome ExpressionCache::RunGroup(Vantor *vm, Compiled *c, const Group &g,
                                                   Result *results, double *value) {
  Operand *operands = c->operands.data() + g.first;  // names note what they were found to be
  double values[kMaxOperands];
  for (int i = 0; i < g.operands; ++i) {
    if (!OperandValue(vm, c, operands[i], results, &values[i], value)) return Outcome::kDone;
  }
  for (int i = 0; i < g.operands; ++i) {
    Operand &o = operands[i];
    if (o.resolved) {
      Variable *v = Resolve(vm, c, &o);
      if (v == nullptr) return Outcome::kDone;  // the resolution's error
      if (v->type == T_STRING && v->data != nullptr) return Outcome::kText;
      values[i] = ElementNumber(v->type, v->data);
    }
    if (o.negate) values[i] = -values[i];
  }
  if (g.operands > 0) {
    vm->stringResult =
        operands[0].kind == OperandKind::kString && (g.operators == 0 || g.ops[0] == ADD);
  }
  return PartResults(vm, c, g, values, results + g.firstResult) ? Outcome::kNext : Outcome::kDone;
}

// The value of a number, a constant, a group or a call, in *number; false when the evaluation
// stops at a call (*value set where the call failed).
bool ExpressionCache::OperandValue(Vantor *vm, const Compiled *c, const Operand &o,
                                   const Result *results, double *number, double *value) {
  switch (o.kind) {
    case OperandKind::kNumber:
      *number = o.number;
      return true;
    case OperandKind::kConstant:
      *number = static_cast<uint32_t>(vm->constants[o.index]);
      return true;
    case OperandKind::kGroup:
      *number = results[c->groups[o.index].firstResult].number;
      return true;
    case OperandKind::kCall: {
      // the kept record, taken out while the function runs (in case it evaluates again)
      Statement *st = callStatement_ != nullptr ? callStatement_ : vm->NewStatement(kMaxArgs);
      callStatement_ = nullptr;
      if (st == nullptr) return false;
      const Group &args = c->groups[o.name];
      bool ok = CallFunction(vm, st, o.index, results + args.firstResult, args.results, number);
      if (callStatement_ == nullptr) {
        callStatement_ = st;
      } else {
        vm->FreeStatement(st);
      }
      if (!ok) *value = 0;
      return ok;
    }
    default:
      return true;
  }
}

// The results of a group's comma-separated parts: a name or a quoted text alone, else the
// part's operators applied. False on an operator's error.
bool ExpressionCache::PartResults(Vantor *vm, const Compiled *c, const Group &g, double *values,
                                  Result *out) {
  const Operand *operands = c->operands.data() + g.first;
  for (int i = 0; i < g.operands; ++out) {
    int last = g.PartEnd(i);
    const Operand &o = operands[i];
    *out = Result{};
    if (last == i && (o.kind == OperandKind::kName || o.kind == OperandKind::kString)) {
      out->text = c->names.c_str() + o.name;
      out->string = o.kind == OperandKind::kString;
      out->negate = o.negate && o.kind == OperandKind::kName;
    } else {
      if (!ApplyChain(vm, values + i, g.ops + i, last - i, &out->number)) return false;
    }
    i = last + 1;
  }
  return true;
}

ExpressionCache::Compiled *ExpressionCache::Lookup(Vantor *vm, const char *text) {
  auto found = entries_.find(std::string_view(text));
  if (found != entries_.end()) return found->second;
  // a text seen on a line that runs once is not worth keeping
  if (budget_->Spent() || !vm->lineCache.RanBefore(vm->currentLine)) return nullptr;
  Compiled *c = new Compiled;
  c->text = text;
  c->usable = Compile(vm, c);
  if (!c->usable) {  // only the text is kept
    c->groups.clear();
    c->operands.clear();
    c->names.clear();
    c->results.clear();
    c->calls = false;
  }
  c->lowered = c->usable && Lower(c);
  // Run does none of these; and a text compared after a routine ran is not taken
  if (c->compares && c->routines) c->usable = false;
  if ((c->routines || c->joins || c->compares) && !c->lowered) c->usable = false;
  if (!c->lowered) {
    c->steps.clear();
    c->references.clear();
    c->routineArguments.clear();
    c->argumentReferences.clear();
  }
  size_t bytes = SizeOf(c);
  if (!budget_->Take(bytes)) {
    delete c;
    return nullptr;
  }
  entries_.emplace(std::string_view(c->text), c);
  bytes_ += bytes;
  return c;
}

// The texts a run made, kept with their room for the next run while the budget holds them:
// what is kept grows with the texts, so it is taken as it grows (and given back with c),
// looked at the first time and every 256th run after (each look walks every text).
void ExpressionCache::KeepSpare(Compiled *c, std::unique_ptr<Compiled::Texts> *texts) {
  if (c->spareBytes != 0 && ++c->spareRuns != 0) {
    c->spareTexts = std::move(*texts);
    return;
  }
  const Compiled::Texts &t = **texts;
  size_t bytes =
      sizeof(Compiled::Texts) + t.isText.capacity() + t.text.capacity() * sizeof(std::string);
  for (const std::string &text : t.text) bytes += KeptBudget::HeapBytes(text);
  if (bytes > c->spareBytes) {
    if (!budget_->Take(bytes - c->spareBytes)) return;  // (freed with texts)
    bytes_ += bytes - c->spareBytes;
    c->spareBytes = bytes;
  }
  c->spareTexts = std::move(*texts);
}

// The record and its parts, with its entry in the table (its node and bucket).
size_t ExpressionCache::SizeOf(const Compiled *c) {
  size_t bytes =
      sizeof(Compiled) + 64 + KeptBudget::HeapBytes(c->text) + c->names.capacity() +
      c->results.capacity() + c->groups.capacity() * sizeof(Group) +
      c->operands.capacity() * sizeof(Operand) + c->steps.capacity() * sizeof(Step) +
      (c->references.capacity() + c->argumentReferences.capacity()) * sizeof(FastReference) +
      c->routineArguments.capacity() * sizeof(RoutineArgument) +
      (c->mathFunctions.capacity() + c->functions.capacity()) * sizeof(uint16_t);
  for (const FastReference &r : c->references) bytes += r.HeldBytes();
  for (const FastReference &r : c->argumentReferences) bytes += r.HeldBytes();
  return bytes;
}

bool ExpressionCache::Evaluate(Vantor *vm, const char *text, double *value) {
  Compiled *c = Lookup(vm, text);
  return c != nullptr && Evaluate(vm, c, value);
}

bool ExpressionCache::Evaluate(Vantor *vm, Compiled *c, double *value) {
  if (!c->usable) return false;
  if (c->lowered && RunLowered(vm, c, value)) return true;
  // the steps gave it back before any routine ran
  if (c->routines || c->joins || c->compares) return false;
  bool needsText = false;
  if (Run(vm, c, value, &needsText)) return true;
  if (needsText) c->usable = false;  // a string where a number was compiled: the text from now on
  return false;
}

void ExpressionCache::Clear() {
  for (auto &entry : entries_) delete entry.second;
  entries_.clear();
  budget_->Give(bytes_);
  bytes_ = 0;
  if (callStatement_ != nullptr) free(callStatement_->argBuffer);
  delete callStatement_;
  callStatement_ = nullptr;
}
