// Compiled assignments, NEXT lines and the lines of blocks.
#include "interp/compiled_lines.h"

#include <cstdlib>
#include <cstring>

#include "interp/numbers.h"
#include "interp/vantor.h"

namespace {

// The window of the event being handled, named by its constant: an argument that reads as a
// window, not as a number.
bool NamesEventWindow(const char *text) {
  return StartsWithConstant(text, EV_WINDOW);
}

}  // namespace

void CompiledLines::Reset(uint32_t lineCount) {
  Clear();
  lineCount_ = lineCount;
}

void CompiledLines::Clear() {
  for (Line *l : lines_) {
    if (l == nullptr) continue;
    LineCache::Free(l->thenParse, budget_);
    LineCache::Free(l->otherwiseParse, budget_);
    delete l;
  }
  lines_.clear();
  lines_.shrink_to_fit();
  free(slots_);
  slots_ = nullptr;
  count_ = lineCount_ = 0;
  budget_->Give(bytes_);
  bytes_ = 0;
}

size_t CompiledLines::Bytes() const {
  size_t bytes = bytes_;
  for (const Line *l : lines_) {
    if (l != nullptr && l->thenParse != nullptr) bytes += LineCache::SizeOf(l->thenParse);
    if (l != nullptr && l->otherwiseParse != nullptr) bytes += LineCache::SizeOf(l->otherwiseParse);
  }
  return bytes;
}

// The slots, made for the first line compiled, and entry 0 of the lines.
bool CompiledLines::MakeSlots() {
  size_t bytes = size_t{lineCount_} * sizeof(uint32_t) + 2 * sizeof(Line *);
  if (lineCount_ == 0 || !budget_->Take(bytes)) return false;
  slots_ = static_cast<uint32_t *>(calloc(lineCount_, sizeof(uint32_t)));
  if (slots_ == nullptr) return budget_->Give(bytes), false;
  lines_.assign(1, nullptr);
  count_ = lineCount_;
  bytes_ += bytes;
  return true;
}

// The record and what it holds apart from the kept parses (taken as they are made), with its
// entry in lines_ and the room that list may have grown by.
size_t CompiledLines::SizeOf(const Line &l) {
  return sizeof(Line) + 2 * sizeof(Line *) + KeptBudget::HeapBytes(l.value) +
         KeptBudget::HeapBytes(l.then) + KeptBudget::HeapBytes(l.otherwise) + l.target.HeldBytes() +
         l.source.HeldBytes();
}

bool CompiledLines::DescribeAssign(const Statement *st, Line *l) {
  if (st->count != 2 || !l->target.Parse(st->args[0], FastReference::Use::kTarget)) return false;
  l->valueKind = st->kinds[1];
  if (l->valueKind == KIND_NAME && !l->source.Parse(st->args[1], FastReference::Use::kValueOrText))
    return false;
  if (l->valueKind != KIND_EXPRESSION && l->valueKind != KIND_NAME && l->valueKind != KIND_NUMBER)
    return false;
  l->kind = Kind::kAssign;
  return true;
}

bool CompiledLines::Describe(Vantor *vm, const Statement *st, Line *l) {
  switch (st->opcode) {
    case OP_ASSIGN:
      return DescribeAssign(st, l);
    case OP_NEXT:
      if (st->count < 1 || !l->target.Parse(st->args[0], FastReference::Use::kCounter))
        return false;
      l->kind = Kind::kNext;
      return true;
    case OP_IF:
      if (Vantor::SplitOneLineIf(st->rawText != nullptr ? st->rawText : "", &l->value, &l->then,
                                 &l->otherwise)) {
        l->kind = Kind::kIfThen;
        return true;
      }
      if (st->count < 1 || (l->partner = vm->FalseBranchLine()) < 0) return false;
      l->kind = Kind::kIf;
      return true;
    case OP_ELSE:
      if ((l->partner = vm->EndIfLine()) < 0) return false;
      l->kind = Kind::kElse;
      return true;
    case OP_WHILE:
      if (st->count < 1 || (l->partner = vm->FindBlockEnd(OP_WHILE, OP_WEND)) < 0) return false;
      l->kind = Kind::kWhile;
      return true;
    case OP_RETURN:  // (a name's value is fetched as the handler fetches it)
      if (st->count != 1 || st->kinds[0] != KIND_EXPRESSION || NamesEventWindow(st->args[0]))
        return false;
      l->kind = Kind::kReturn;
      return true;
    case OP_UNTIL:
      if (st->count != 1 || st->kinds[0] != KIND_EXPRESSION || NamesEventWindow(st->args[0]))
        return false;
      l->kind = Kind::kUntil;
      return true;
    default:
      return false;
  }
}

// Only the line at the current line is compiled: the partner scans start there.
void CompiledLines::Compile(Vantor *vm, uint32_t line, const Statement *st) {
  if (line >= lineCount_ || line != vm->currentLine) return;
  if (count_ != 0 && slots_[line] != 0) return;
  Line l{};
  l.partner = -1;
  l.literalType = -1;
  if (!Describe(vm, st, &l)) return;
  // the value of an assignment, the condition of the others (argument 0; a one-line IF's
  // text before THEN)
  if (l.kind != Kind::kNext && l.kind != Kind::kElse) {
    if (l.kind != Kind::kIfThen) l.value = l.kind == Kind::kAssign ? st->args[1] : st->args[0];
    if (l.kind != Kind::kAssign || l.valueKind == KIND_EXPRESSION)
      l.kept = vm->expressionCache.Lookup(vm, l.value.c_str());
  }
  size_t bytes = SizeOf(l);
  if ((count_ == 0 && !MakeSlots()) || lines_.size() > UINT32_MAX - 1 || !budget_->Take(bytes))
    return;
  bytes_ += bytes;
  slots_[line] = static_cast<uint32_t>(lines_.size());
  lines_.push_back(new Line(l));
}

CompiledLines::Outcome CompiledLines::Run(Vantor *vm, uint32_t line, Statement *st) {
  Line *l = line < count_ ? lines_[slots_[line]] : nullptr;
  if (l == nullptr || vm->referenceNesting != 0) return Outcome::kText;
  switch (l->kind) {
    case Kind::kAssign:
      return RunAssign(vm, l);
    case Kind::kNext:
      return RunNext(vm, l);
    case Kind::kIfThen:
      return RunIfThen(vm, l, st);
    case Kind::kReturn:
      return RunReturn(vm, l, st);
    default:
      return RunBlock(vm, l);
  }
}

// The handler's result: nothing once an error is set.
static CompiledLines::Outcome Result(const Vantor *vm) {
  return vm->errorCode != 0 ? CompiledLines::Outcome::kStopped : CompiledLines::Outcome::kDone;
}

// The line's expression, as the handler's evaluation of its text gives it. The lowered steps
// observe no nesting and fail with no error: at a line's first level they need nothing else
// from the evaluator.
double CompiledLines::Value(Vantor *vm, Line *l) {
  double x;
  if (ExpressionCache::Lowered(l->kept) && ExpressionCache::RunLowered(vm, l->kept, &x)) return x;
  return vm->Evaluate(l->value.c_str(), l->kept);
}

// target = value, with the target found first, as the handler finds it; a number or a
// variable is stored as the handler stores it
CompiledLines::Outcome CompiledLines::RunAssign(Vantor *vm, Line *l) {
  Variable *v = l->target.Select(vm);
  if (v == nullptr) return Outcome::kText;
  uint8_t *to = v->data;
  if (v->type == T_STRING) {
    uint64_t extent = static_cast<uint64_t>(v->unit);
    for (int32_t d : v->dimensions) {
      if (d > 0) extent *= static_cast<uint64_t>(d);
    }
    if (to >= v->base + extent) return vm->Error(E_INDEX_PAST_END), Outcome::kStopped;
  }
  if (l->valueKind != KIND_EXPRESSION) return StoreGivenValue(vm, l, v, to);
  double x = Value(vm, l);
  if (vm->errorCode != 0) return Outcome::kStopped;
  if (v->type == T_STRING) {  // the text the evaluation left in the result variable
    if (!vm->stringResult) return vm->Error(E_ASSIGN_TYPE), Outcome::kStopped;
    BoundedCopy(to, reinterpret_cast<const char *>(vm->resultString->data), v->capacity);
    return Outcome::kDone;
  }
  if (v->type == T_INT) {
    uint32_t low = static_cast<uint32_t>(TruncToInt64(x));
    memcpy(to, &low, sizeof low);
  } else if (v->type == T_DOUBLE) {
    memcpy(to, &x, sizeof x);
  } else if (!StoreNumber(to, v->type, x)) {
    vm->Error(E_ASSIGN_TYPE);
  }
  return Result(vm);
}

// A number or a variable, as the handler stores it.
CompiledLines::Outcome CompiledLines::StoreGivenValue(Vantor *vm, Line *l, Variable *v,
                                                      uint8_t *to) {
  if (l->valueKind == KIND_NUMBER) return StoreNumberLiteral(vm, l, v, to);
  Variable *source = l->source.Select(vm);
  if (source == nullptr) return Outcome::kText;
  StoreVariable(vm, v, to, source);
  return Result(vm);
}

CompiledLines::Outcome CompiledLines::StoreNumberLiteral(Vantor *vm, Line *l, const Variable *v,
                                                         uint8_t *to) {
  uint32_t width = TypeWidth(v->type);
  if (v->type == l->literalType) {
    switch (width) {  // (a fixed size each: no call)
      case 1:
        memcpy(to, l->literal, 1);
        break;
      case 2:
        memcpy(to, l->literal, 2);
        break;
      case 4:
        memcpy(to, l->literal, 4);
        break;
      default:
        memcpy(to, l->literal, 8);
        break;
    }
    return Outcome::kDone;
  }
  if (!StoreLiteral(vm, const_cast<Variable *>(v), to, l->value.c_str())) return Result(vm);
  if (IsNumericType(v->type) && width <= sizeof l->literal) {
    l->literalType = v->type;
    memcpy(l->literal, to, width);
  }
  return Outcome::kDone;
}

CompiledLines::Outcome CompiledLines::RunNext(Vantor *vm, Line *l) {
  Variable *v = l->target.Select(vm);
  if (v == nullptr) return Outcome::kText;
  vm->NextPass(v);
  return Result(vm);
}

// IF condition THEN statement [ELSE statement]: the taken statement parsed into the run's
// record and run, as the handler does
CompiledLines::Outcome CompiledLines::RunIfThen(Vantor *vm, Line *l, Statement *st) {
  double x = Value(vm, l);
  if (vm->errorCode != 0) return Outcome::kStopped;
  bool then = x != 0.0;
  Statement *ran =
      vm->RunTaken(st, then ? l->then : l->otherwise, then ? &l->thenParse : &l->otherwiseParse);
  return ran == nullptr ? Outcome::kStopped : Outcome::kDone;
}

// RETURN value: the value as the handler fetches an expression, and the handler's step with it
// (the record reads as a RETURN, which ends a routine's loop)
CompiledLines::Outcome CompiledLines::RunReturn(Vantor *vm, Line *l, Statement *st) {
  double x = Value(vm, l);
  if (vm->errorCode != 0) return Outcome::kStopped;
  ArgValue a{};
  EvaluatedValue(vm, &a, x);
  st->opcode = OP_RETURN;
  st->resultKind = kResultNone;
  return vm->ReturnValue(st, a) ? Outcome::kDone : Outcome::kStopped;
}

// IF condition / ELSE / WHILE condition / UNTIL condition, as their handlers run them with the
// partner lines their scans find.
CompiledLines::Outcome CompiledLines::RunBlock(Vantor *vm, Line *l) {
  if (l->kind == Kind::kElse) {
    vm->currentLine = static_cast<uint32_t>(l->partner);
    return Outcome::kDone;
  }
  double x = Value(vm, l);
  if (vm->errorCode != 0) return Outcome::kStopped;
  switch (l->kind) {
    case Kind::kIf:
      if (x == 0.0) vm->currentLine = static_cast<uint32_t>(l->partner);
      break;
    case Kind::kWhile:
      vm->WhilePass(x != 0.0, l->partner);
      break;
    default:  // UNTIL: a text is no number; the integer part is tested
      if (vm->stringResult) {
        vm->Error(E_NOT_NUMERIC);
      } else {
        vm->UntilPass(TruncToInt32(x) != 0);
      }
      break;
  }
  return Result(vm);
}
