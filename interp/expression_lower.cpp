// Lowering the compiled groups into straight steps: per group the same three passes as Run
// (numbers, constants, groups and calls; then names and minus signs; then the operators of
// each comma-separated part), the operators ordered once as ApplyChain orders them. Each
// operand's value lives in its own numbered place; an operator's result replaces its left
// operand, so a part's value ends in the place of its first operand.
#include <vector>

#include "interp/expression_cache.h"
#include "interp/vantor.h"

using namespace evaluator;

namespace {

// The family of an operator's steps: +, -, *, /, % and the rest.
int OperatorFamily(int op) {
  switch (op) {
    case ADD:
      return 0;
    case SUB:
      return 1;
    case MUL:
      return 2;
    case DIV:
      return 3;
    case MOD:
      return 4;
    default:
      return 5;  // powers, comparisons and the bitwise operators, none of which fails
  }
}

}  // namespace

struct ExpressionCache::Lowering {
  explicit Lowering(Compiled *compiled)
      : c(compiled), mayBeText(c->operands.size(), false), place(c->operands.size()) {
    for (size_t i = 0; i < place.size(); ++i) place[i] = static_cast<uint16_t>(i);
  }

  Compiled *c;
  // Once a routine has run, nothing may hand the evaluation back to the text: a name looked up
  // after it is looked up as the evaluator does when its kept record will not do, and a value
  // that may be a text (a routine's, such a name's) must sit among operators, where the text
  // meets the evaluator's own error, or be one of two that the last group joins or compares.
  bool routineRan = false;
  std::vector<bool> mayBeText;
  // Where each operand's value lives: its own place, or for a group the place of the group's
  // value, which nothing else reads.
  std::vector<uint16_t> place;

  bool LowerGroup(const Group &g);
  bool LowerOperand(const Group &g, int i, bool join);
  bool LowerCall(const Operand &o, Step *s);
  bool LowerRoutine(const Group &g, int i, Step *s);
  bool LowerNames(const Group &g, bool join);
  bool LowerPart(const Group &g, int first, int last);
  bool CheckNumber(const Group &g, int k, int first, int last);
  bool Arguments(const Group &args, Step *s);
  bool Reference(const Operand &o, FastReference::Use use, uint16_t *at);
  void NoteLastNumber();
  void FoldNumbers();
};

bool ExpressionCache::Lower(Compiled *c) {
  if (c->operands.size() > kMaxValues) return false;
  Lowering lowering(c);
  for (const Group &g : c->groups) {
    if (!lowering.LowerGroup(g)) return false;
  }
  c->value = lowering.place[c->groups.back().first];
  lowering.NoteLastNumber();
  lowering.FoldNumbers();
  return true;
}

bool ExpressionCache::Lowering::LowerGroup(const Group &g) {
  bool join = c->joins && &g == &c->groups.back();
  for (int i = 0; i < g.operands; ++i) {
    if (!LowerOperand(g, i, join)) return false;
  }
  if (!LowerNames(g, join)) return false;
  if (join) {
    Step s{};
    s.code = Step::kJoin;
    s.index = g.first;  // its operands have places of their own, one after the other
    s.b = g.operands;
    c->steps.push_back(s);
    return true;
  }
  for (int i = 0; i < g.operands;) {
    int last = g.PartEnd(i);
    if (!LowerPart(g, i, last)) return false;
    i = last + 1;
  }
  return true;
}

// The first pass: the step that gives an operand's value, where its value is not a name's.
bool ExpressionCache::Lowering::LowerOperand(const Group &g, int i, bool join) {
  const Operand &o = c->operands[g.first + i];
  Step s{};
  s.to = place[g.first + i];
  switch (o.kind) {
    case OperandKind::kNumber:
      s.code = Step::kNumber;
      s.number = o.negate ? -o.number : o.number;
      break;
    case OperandKind::kConstant:
      s.code = Step::kConstant;
      s.index = o.index;
      break;
    case OperandKind::kGroup:
      place[g.first + i] = place[c->groups[o.index].first];
      return true;
    case OperandKind::kCall:
      if (!LowerCall(o, &s)) return false;
      break;
    case OperandKind::kString:
      if (!join && !o.compared) return true;  // a call's argument, passed from its text
      s.code = Step::kText;
      s.name = o.name;
      break;
    case OperandKind::kRoutine:
      if (!LowerRoutine(g, i, &s)) return false;
      break;
    case OperandKind::kName:
      return true;
    default:
      return false;
  }
  c->steps.push_back(s);
  return true;
}

// A mathematical function of a number or of a name, or any other function with its statement
// made as the evaluator makes it.
bool ExpressionCache::Lowering::LowerCall(const Operand &o, Step *s) {
  const Group &args = c->groups[o.name];
  const Operand &arg = c->operands[args.first];
  bool number = args.results == 1 && c->results[args.firstResult] == ResultKind::kNumber;
  bool name = args.results == 1 && arg.kind == OperandKind::kName && !arg.negate;
  if (MathFunctionOf(o.index) != nullptr && (number || (name && !routineRan))) {
    s->index = o.index;
    s->function = MathFunctionOf(o.index);
    c->mathFunctions.push_back(o.index);
    if (number) {
      s->code = Step::kMath;
      s->a = place[args.first];
      return true;
    }
    s->code = Step::kMathName;
    return Reference(arg, FastReference::Use::kValue, &s->b);
  }
  if (routineRan || !Arguments(args, s)) return false;
  s->code = Step::kFunction;
  s->op = o.text ? 1 : 0;  // its text is joined or a call's argument
  s->name = o.index;
  c->functions.push_back(o.index);
  return true;
}

bool ExpressionCache::Lowering::LowerRoutine(const Group &g, int i, Step *s) {
  const Operand &o = c->operands[g.first + i];
  if (c->joins || !Arguments(c->groups[o.index], s)) return false;
  s->code = Step::kRoutine;
  s->name = o.name;
  bool amongOperators = (i > 0 && g.ops[i - 1] != COMMA) || (i < g.operators && g.ops[i] != COMMA);
  if (!amongOperators) return false;
  routineRan = true;
  mayBeText[g.first + i] = true;
  return true;
}

// The second pass: names next to an operator read, and minus signs.
bool ExpressionCache::Lowering::LowerNames(const Group &g, bool join) {
  for (int i = 0; i < g.operands; ++i) {
    const Operand &o = c->operands[g.first + i];
    Step s{};
    s.to = place[g.first + i];
    if (o.resolved) {
      s.code = Step::kName;
      FastReference::Use use =
          join || o.compared ? FastReference::Use::kValueOrText : FastReference::Use::kValue;
      if (!Reference(o, use, &s.b)) return false;
      if (routineRan) {
        s.op = 1;  // looked up late
        s.name = o.name;
        mayBeText[g.first + i] = true;
      }
      c->steps.push_back(s);
    }
    if (o.negate && o.kind != OperandKind::kNumber &&
        (o.kind != OperandKind::kName || o.resolved)) {
      s.code = Step::kNegate;
      c->steps.push_back(s);
    }
  }
  return true;
}

// The third pass, for the part of operands first..last: its operators by precedence.
bool ExpressionCache::Lowering::LowerPart(const Group &g, int first, int last) {
  if (c->operands[g.first + first].compared) {
    Step s{};
    s.code = Step::kCompareTexts;
    s.op = g.ops[first];
    s.a = s.to = place[g.first + first];
    s.b = place[g.first + last];
    c->steps.push_back(s);
    return true;
  }
  uint16_t values[kMaxOperands];
  uint8_t pending[kMaxOperators];
  int nv = 0, np = 0;
  for (int k = first; k <= last; ++k) {
    values[nv++] = place[g.first + k];
    if (mayBeText[g.first + k] && !CheckNumber(g, k, first, last)) return false;
    int level = k < last ? kLevel[g.ops[k]] : 99;
    while (np > 0 && kLevel[pending[np - 1]] <= level) {
      Step s{};
      s.op = pending[--np];
      s.code = static_cast<Step::Code>(Step::kApply + 2 * OperatorFamily(s.op));
      s.b = values[--nv];
      s.a = values[nv - 1];
      s.to = s.a;
      c->steps.push_back(s);
    }
    if (k < last) pending[np++] = g.ops[k];
  }
  return true;
}

// A value that may be a text, checked where an operator takes it.
bool ExpressionCache::Lowering::CheckNumber(const Group &g, int k, int first, int last) {
  Step check{};
  check.code = Step::kCheckNumber;
  check.to = place[g.first + k];
  if (k == first && k < last && mayBeText[g.first + k + 1]) {
    // two texts would be joined or compared: followed only where nothing comes after, the
    // group's operands in places of their own (as TextChain reads them)
    bool alone = &g == &c->groups.back() && first == 0 && last == g.operands - 1;
    for (int m = 0; alone && m < g.operands; ++m) alone = place[g.first + m] == g.first + m;
    if (!alone) return false;
    check.index = 1;
    check.a = place[g.first + k + 1];
    check.op = g.ops[k];
  }
  c->steps.push_back(check);
  return true;
}

// A call's arguments as the evaluator passes them: values, names by their text, and quoted
// texts.
bool ExpressionCache::Lowering::Arguments(const Group &args, Step *s) {
  s->index = static_cast<uint16_t>(c->routineArguments.size());
  s->b = args.results;
  const Operand *part = c->operands.data() + args.first;
  for (int k = 0, r = 0; k < args.operands; ++r) {
    bool text = c->results[args.firstResult + r] == ResultKind::kText;
    RoutineArgument a{};
    a.reference = -1;
    if (text && part[k].text) {
      a.text = a.placed = true;
      a.value = place[args.first + k];
    } else if (text) {
      a.text = true;
      a.quoted = part[k].kind == OperandKind::kString;
      a.negate = part[k].negate && !a.quoted;
      a.name = part[k].name;
      FastReference ref;
      if (!a.quoted && !a.negate &&
          ref.Parse(c->names.c_str() + a.name, FastReference::Use::kAny)) {
        a.reference = static_cast<int16_t>(c->argumentReferences.size());
        c->argumentReferences.push_back(ref);
      }
    } else {
      a.value = place[args.first + k];
    }
    c->routineArguments.push_back(a);
    k = args.PartEnd(k) + 1;
  }
  return true;
}

bool ExpressionCache::Lowering::Reference(const Operand &o, FastReference::Use use, uint16_t *at) {
  FastReference r;
  if (!r.Parse(c->names.c_str() + o.name, use)) return false;
  *at = static_cast<uint16_t>(c->references.size());
  c->references.push_back(r);
  return true;
}

// The place of the last number the groups stored before the last one stores.
void ExpressionCache::Lowering::NoteLastNumber() {
  for (size_t gi = 0; gi + 1 < c->groups.size(); ++gi) {
    const Group &g = c->groups[gi];
    for (int i = 0, r = 0; i < g.operands; ++r) {
      if (c->results[g.firstResult + r] == ResultKind::kNumber) c->lastNumber = place[g.first + i];
      i = g.PartEnd(i) + 1;
    }
  }
}

// A number that is only ever the right operand of one operator goes into that operator's step,
// which saves a step and a read.
void ExpressionCache::Lowering::FoldNumbers() {
  std::vector<int> uses(c->operands.size(), 0);
  for (const Step &s : c->steps) {
    if (s.code == Step::kMath || s.code >= Step::kApply) ++uses[s.a];
    if (s.code >= Step::kApply) ++uses[s.b];
  }
  ++uses[c->value];
  if (c->lastNumber != kNoPlace) ++uses[c->lastNumber];
  for (const RoutineArgument &a : c->routineArguments) {
    if (!a.text || a.placed) ++uses[a.value];
  }
  std::vector<const Step *> number(c->operands.size(), nullptr);
  for (const Step &s : c->steps) {
    if (s.code == Step::kNumber) number[s.to] = &s;
  }
  std::vector<bool> folded(c->operands.size(), false);
  for (Step &s : c->steps) {
    if (s.code >= Step::kApply && number[s.b] != nullptr && uses[s.b] == 1) {
      s.code = static_cast<Step::Code>(s.code + 1);
      s.number = number[s.b]->number;
      folded[s.b] = true;
    }
  }
  std::vector<Step> kept;
  for (const Step &s : c->steps) {
    if (s.code != Step::kNumber || !folded[s.to]) kept.push_back(s);
  }
  c->steps.swap(kept);
}
