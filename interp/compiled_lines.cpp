// Compiled assignments and NEXT lines.
#include "interp/compiled_lines.h"

#include <cstring>

#include "interp/numbers.h"
#include "interp/vantor.h"

void CompiledLines::Reset(uint32_t lineCount) {
  Clear();
  lines_.assign(lineCount, nullptr);
}

void CompiledLines::Clear() {
  for (Line *l : lines_) delete l;
  lines_.clear();
}

void CompiledLines::Compile(Vantor *vm, uint32_t line, const Statement *st) {
  if (line >= lines_.size() || lines_[line] != nullptr) return;
  Line l{};
  if (st->opcode == OP_ASSIGN && st->count == 2 && st->kinds[1] == KIND_EXPRESSION) {
    l.kind = Kind::kAssign;
    if (!l.target.Parse(st->args[0], FastReference::Use::kTarget)) return;
    l.value = st->args[1];
    l.kept = vm->expressionCache.Lookup(vm, st->args[1]);
  } else if (st->opcode == OP_NEXT && st->count >= 1) {
    l.kind = Kind::kNext;
    if (!l.target.Parse(st->args[0], FastReference::Use::kCounter)) return;
  } else {
    return;
  }
  lines_[line] = new Line(l);
}

bool CompiledLines::Run(Vantor *vm, uint32_t line) {
  Line *l = line < lines_.size() ? lines_[line] : nullptr;
  if (l == nullptr || vm->referenceNesting != 0) return false;
  return l->kind == Kind::kAssign ? RunAssign(vm, l) : RunNext(vm, l);
}

// target = expression, with the target found first, as the handler finds it
bool CompiledLines::RunAssign(Vantor *vm, Line *l) {
  Variable *v = l->target.Select(vm);
  if (v == nullptr) return false;
  uint8_t *to = v->data;
  // The lowered steps observe no nesting and fail with no error: the evaluation of a line's
  // value, at the first level, needs nothing else from the evaluator.
  double x;
  if (!ExpressionCache::Lowered(l->kept) || !ExpressionCache::RunLowered(vm, l->kept, &x)) {
    x = vm->Evaluate(l->value.c_str(), l->kept);
    if (vm->errorCode != 0) return true;
  }
  if (v->type == T_INT) {
    uint32_t low =
        static_cast<uint32_t>(x > -9e18 && x < 9e18 ? static_cast<int64_t>(x) : TruncToInt64(x));
    memcpy(to, &low, sizeof low);
  } else if (v->type == T_DOUBLE) {
    memcpy(to, &x, sizeof x);
  } else if (!StoreNumber(to, v->type, x)) {
    vm->Error(E_ASSIGN_TYPE);
  }
  return true;
}

bool CompiledLines::RunNext(Vantor *vm, Line *l) {
  Variable *v = l->target.Select(vm);
  if (v == nullptr) return false;
  vm->NextPass(v);
  return true;
}
