// Compiled numeric expressions. Compile reads the text exactly as the evaluator's groups do and
// gives up on anything the evaluator would treat otherwise than as numbers; Run then does what
// the evaluator does with such a text, in the same order: groups innermost and rightmost first;
// within a group numbers, constants and calls as scanned, then the names next to an operator
// left to right, then the operators by precedence, one comma-separated part after the other.
#include "interp/expression_cache.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "interp/evaluator_ops.h"
#include "interp/numbers.h"
#include "interp/vantor.h"

using namespace evaluator;

namespace {

constexpr unsigned char kGroupMark = 4;  // stands for an evaluated group, as the evaluator's own

bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool EndsName(unsigned char c) {
  return c == '\0' || c == ')' || (c >= 4 && c <= 7) || strchr("+-*/&|^=~<>,%", c) != nullptr;
}

// Named constants, and control bytes the evaluator would take as its placeholders.
bool RefusedByte(unsigned char c) {
  return c == '@' || (c < ' ' && c != '\t');
}

// Built-in functions whose value depends on their arguments alone and is always a number, and
// which change nothing but their result variable: running one again gives the same.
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

// A name as a routine's label is written: letters, digits and "_".
bool IsRoutineName(const char *from, const char *to) {
  if (to - from < 1 || to - from > kMaxNameLength) return false;
  for (const char *p = from; p < to; ++p) {
    unsigned char u = static_cast<unsigned char>(*p);
    if (!IsLetter(u) && u != '_' && !(p > from && IsDigit(u))) return false;
  }
  return true;
}

// Built-in functions that give a text from their arguments alone and change nothing but their
// result variable.
bool IsTextFunction(Vantor *vm, uint16_t opcode) {
  Vantor::Handler h = vm->HandlerOf(opcode);
  return h == &Vantor::Mid || h == &Vantor::Left || h == &Vantor::Right || h == &Vantor::LTrim ||
         h == &Vantor::RTrim || h == &Vantor::UCase || h == &Vantor::LCase || h == &Vantor::Chr ||
         h == &Vantor::Str || h == &Vantor::Space || h == &Vantor::Hex;
}

bool IsNumericFunction(Vantor *vm, uint16_t opcode) {
  Vantor::Handler h = vm->HandlerOf(opcode);
  return (h == &Vantor::MathFunction && opcode != OP_RND) || h == &Vantor::Len ||
         h == &Vantor::InStr || h == &Vantor::Asc || h == &Vantor::Val || h == &Vantor::Not;
}

}  // namespace

// The last group as a join of texts: one part, "+" alone, of quoted texts, calls and names,
// none with a minus sign, and a quoted text or a function's text among them.
bool ExpressionCache::Joins(const Compiled *c, const Group &g, bool textCalls) {
  bool texts = textCalls;
  for (int k = 0; k < g.operators; ++k) {
    if (g.ops[k] != ADD) return false;
  }
  for (int k = 0; k < g.operands; ++k) {
    const Operand &o = c->operands[g.first + k];
    if (o.negate) return false;
    if (o.kind == OperandKind::kString) texts = true;
    if (o.kind != OperandKind::kString && o.kind != OperandKind::kCall &&
        o.kind != OperandKind::kName) {
      return false;
    }
  }
  return texts && g.operands > 0;
}

bool ExpressionCache::Compile(Vantor *vm, Compiled *c) {
  char work[kWorkSize];
  size_t length = c->text.size();
  if (length >= sizeof work) return false;
  memcpy(work, c->text.c_str(), length + 1);
  for (size_t i = 0; i < length; ++i) {
    if (RefusedByte(static_cast<unsigned char>(work[i]))) return false;
  }
  int numbers = 0, texts = 0;  // intermediates the evaluator would store
  for (;;) {
    char *open = nullptr;
    bool quoted = false;
    int brackets = 0;
    for (char *p = work; *p != '\0'; ++p) {
      if (*p == '"') quoted = !quoted;
      if (quoted) continue;
      if (*p == '[') ++brackets;
      if (*p == ']' && brackets > 0) --brackets;
      if (*p == '(' && brackets == 0) open = p;
    }
    Group g{};
    g.first = static_cast<uint16_t>(c->operands.size());
    bool textCalls = false;
    char *p = open != nullptr ? open + 1 : work;
    bool negate = false;
    for (bool wantOperand = true;;) {
      while (*p == ' ' || *p == '\t') ++p;
      if (*p == '\0' || *p == ')') {
        if (wantOperand && g.operators > 0) return false;  // an operator without its operand
        break;
      }
      if (!wantOperand) {
        int n;
        int op = ReadOperator(p, &n);
        if (op < 0 || g.operators == kMaxOperators) return false;
        g.ops[g.operators++] = static_cast<uint8_t>(op);
        p += n;
        wantOperand = true;
        continue;
      }
      if (*p == '-') {
        negate = !negate;
        ++p;
        continue;
      }
      Operand o{};
      unsigned char b = static_cast<unsigned char>(*p);
      if (b == '"') {
        char *close = strchr(p + 1, '"');
        if (close == nullptr) return false;
        o.kind = OperandKind::kString;
        o.name = static_cast<uint32_t>(c->names.size());
        c->names.append(p + 1, close);
        c->names.push_back('\0');
        p = close + 1;
      } else if (b == 0xFE) {
        unsigned char b1 = static_cast<unsigned char>(p[1]);
        unsigned char b2 = b1 != 0 ? static_cast<unsigned char>(p[2]) : 0;
        int index = ((b1 & 0x1F) << 4) + (b2 - 0xE0);
        if (b1 < 0xE0 || b2 < 0xE0 || b2 > 0xEF || index >= kConstantCount) return false;
        o.kind = OperandKind::kConstant;
        o.index = static_cast<uint16_t>(index);
        p += 3;
      } else if (b == kGroupMark) {
        o.kind = OperandKind::kGroup;
        o.index = static_cast<uint16_t>(static_cast<unsigned char>(p[1]) - 1);
        const Group &inner = c->groups[o.index];
        // a group of one number, else the evaluator would treat it otherwise
        if (inner.results != 1 || c->results[inner.firstResult] != ResultKind::kNumber)
          return false;
        p += 2;
      } else if (b == '&' && p[1] != '\0') {
        o.number = static_cast<double>(strtoull(p + 2, &p, 16));
      } else if (IsDigit(b) || b == '.') {
        if (b == '0' && (p[1] == 'x' || p[1] == 'X')) {
          o.number = static_cast<double>(strtoull(p + 2, &p, 16));
        } else {
          o.number = strtod(p, &p);
        }
      } else if (IsLetter(b) || b == '#' || b == 0xFF) {
        char *start = p;
        if (b == 0xFF) {
          unsigned char b1 = static_cast<unsigned char>(p[1]);
          unsigned char b2 = b1 != 0 ? static_cast<unsigned char>(p[2]) : 0;
          if (b1 < 0xE0 || b1 > 0xEF || b2 < 0xE0 || b2 > 0xEF) return false;
          o.index = static_cast<uint16_t>(((b1 - 0xE0) << 4) | (b2 - 0xE0));
          p += 3;
        }
        int depth = 0;
        for (; *p != '\0'; ++p) {
          if (*p == '[') ++depth;
          if (*p == ']' && depth > 0) --depth;
          // quotes, calls and constants in indices, and members of records that are indices,
          // are left to the text
          unsigned char d = static_cast<unsigned char>(*p);
          if (d == '"' || d == '(' || (d == '.' && depth > 0) || d == 0xFE || d == 0xFF)
            return false;
          if (depth == 0 && EndsName(d)) break;
        }
        char *end = p;
        while (end > start && (end[-1] == ' ' || end[-1] == '\t')) --end;
        if (static_cast<unsigned char>(*p) == kGroupMark && b != 0xFF) {
          // a routine's name, called as the evaluator calls it: found anew each time
          if (!IsRoutineName(start, end)) return false;
          o.kind = OperandKind::kRoutine;
          c->routines = true;
          o.index = static_cast<uint16_t>(static_cast<unsigned char>(p[1]) - 1);  // its arguments
          if (c->groups[o.index].results + 1 > kMaxArgs) return false;
          o.name = static_cast<uint32_t>(c->names.size());
          c->names.append(start, end);
          c->names.push_back('\0');
          p += 2;
        } else if (static_cast<unsigned char>(*p) == kGroupMark) {
          // a call of a built-in function written as its token alone: a numeric one, or one
          // that gives a text, which the last group must join, or which is alone among the
          // commas of a call's arguments
          if (end - start != 3) return false;
          if (!IsNumericFunction(vm, o.index)) {
            if (!IsTextFunction(vm, o.index)) return false;
            o.text = true;
            if (open == nullptr) textCalls = true;
          }
          o.kind = OperandKind::kCall;
          c->calls = true;
          o.name = static_cast<uint32_t>(static_cast<unsigned char>(p[1]) - 1);  // its arguments
          if (c->groups[o.name].results > kMaxArgs) return false;
          p += 2;
        } else {
          if (b == 0xFF) return false;  // a statement run in place of a name
          o.kind = OperandKind::kName;
          o.name = static_cast<uint32_t>(c->names.size());
          o.plain = start[0] != '#' && end - start <= kMaxNameLength;
          for (const char *q = start; q < end; ++q)
            o.plain = o.plain && *q != '[' && *q != ' ' && *q != '\t';
          c->names.append(start, end);
          c->names.push_back('\0');
        }
      } else {
        return false;
      }
      o.negate = negate;
      negate = false;
      c->operands.push_back(o);
      ++g.operands;
      wantOperand = false;
    }
    // Its results, one per comma-separated part: a part of one operand gives that operand (a
    // name stays a name), a part with operators a number; a string in such a part is not ours.
    g.firstResult = static_cast<uint16_t>(c->results.size());
    if (open == nullptr && Joins(c, g, textCalls)) {
      // texts joined: the value is a text, stored as one
      for (int k = 0; k < g.operands; ++k) {
        Operand &o = c->operands[g.first + k];
        o.resolved = o.kind == OperandKind::kName && g.operands > 1;
      }
      c->joins = true;
      c->results.push_back(ResultKind::kNumber);
      ++g.results;
      if (numbers > kMaxNumbers || ++texts > kMaxStrings) return false;
      c->groups.push_back(g);
      return *p == '\0';
    }
    if (textCalls) return false;  // a function's text among numbers
    for (int i = 0; i < g.operands;) {
      int last = i;
      while (last < g.operators && g.ops[last] != COMMA) ++last;
      Operand *part = &c->operands[g.first];
      if (last == i) {
        if (part[i].text && (part[i].negate || open == nullptr)) return false;
        bool text = part[i].kind == OperandKind::kName || part[i].kind == OperandKind::kString ||
                    part[i].text;
        c->results.push_back(text ? ResultKind::kText : ResultKind::kNumber);
        text ? ++texts : ++numbers;
      } else {
        for (int k = i; k <= last; ++k) {
          if (part[k].kind == OperandKind::kString || part[k].text) return false;
          part[k].resolved = part[k].kind == OperandKind::kName;
        }
        c->results.push_back(ResultKind::kNumber);
        ++numbers;
      }
      ++g.results;
      i = last + 1;
    }
    if (numbers > kMaxNumbers || texts > kMaxStrings) return false;
    c->groups.push_back(g);
    if (open == nullptr) {
      // the value: one number, and the whole text read
      return *p == '\0' && g.results == 1 && c->results.back() == ResultKind::kNumber;
    }
    if (*p != ')') return false;
    memset(open, ' ', static_cast<size_t>(p - open + 1));
    open[0] = static_cast<char>(kGroupMark);
    open[1] = static_cast<char>(c->groups.size());
  }
}

// What FindVariable gives for the name; a plain name found before is taken as found again, with
// what finding it does to the record, while nothing it rests on has changed.
Variable *ExpressionCache::Resolve(Vantor *vm, const Compiled *c, Operand *o) {
  Variable *kept = !o->found.Empty() && vm->errorCode == 0 && o->key == vm->CurrentLookupKey()
                       ? vm->Take(o->found)
                       : nullptr;
  if (kept != nullptr) {
    Variable *v = kept;
    if (v->type == T_STRING && v->unit == 1) v->capacity = v->dimensions[0];
    if (v->array) v->data = v->base;
    return v;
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
    Operand *operands = &c->operands[g.first];  // names note what they were found to be
    double values[kMaxOperands];
    for (int i = 0; i < g.operands; ++i) {
      const Operand &o = operands[i];
      switch (o.kind) {
        case OperandKind::kNumber:
          values[i] = o.number;
          break;
        case OperandKind::kConstant:
          values[i] = static_cast<uint32_t>(vm->constants[o.index]);
          break;
        case OperandKind::kGroup:
          values[i] = results[c->groups[o.index].firstResult].number;
          break;
        case OperandKind::kCall: {
          // the kept record, taken out while the function runs (in case it evaluates again)
          Statement *st = callStatement_ != nullptr ? callStatement_ : vm->NewStatement(kMaxArgs);
          callStatement_ = nullptr;
          if (st == nullptr) return true;
          const Group &args = c->groups[o.name];
          bool ok =
              CallFunction(vm, st, o.index, results + args.firstResult, args.results, &values[i]);
          if (callStatement_ == nullptr) {
            callStatement_ = st;
          } else {
            vm->FreeStatement(st);
          }
          if (!ok) {
            *value = 0;
            return true;
          }
          break;
        }
        default:
          break;
      }
    }
    for (int i = 0; i < g.operands; ++i) {
      Operand &o = operands[i];
      if (o.resolved) {
        Variable *v = Resolve(vm, c, &o);
        if (v == nullptr) return true;  // the resolution's error
        if (v->type == T_STRING && v->data != nullptr) {
          *needsText = true;
          return false;
        }
        values[i] = ElementNumber(v->type, v->data);
      }
      if (o.negate) values[i] = -values[i];
    }
    if (g.operands > 0) {
      vm->stringResult =
          operands[0].kind == OperandKind::kString && (g.operators == 0 || g.ops[0] == ADD);
    }
    Result *out = results + g.firstResult;
    for (int i = 0; i < g.operands; ++out) {
      int last = i;
      while (last < g.operators && g.ops[last] != COMMA) ++last;
      const Operand &o = operands[i];
      *out = Result{};
      if (last == i && (o.kind == OperandKind::kName || o.kind == OperandKind::kString)) {
        out->text = c->names.c_str() + o.name;
        out->string = o.kind == OperandKind::kString;
        out->negate = o.negate && o.kind == OperandKind::kName;
      } else {
        if (!ApplyChain(vm, values + i, g.ops + i, last - i, &out->number)) return true;
      }
      i = last + 1;
    }
  }
  *value = results[c->groups.back().firstResult].number;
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
  if ((c->routines || c->joins) && !c->lowered) c->usable = false;  // Run does neither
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
  if (c->routines || c->joins) return false;  // the steps gave it back before any routine ran
  bool needsText = false;
  if (Run(vm, c, value, &needsText)) return true;
  if (needsText) c->usable = false;  // a string where a number was compiled: the text from now on
  return false;
}

// Lowers the groups: per group the same three passes as Run (numbers, constants, groups and
// calls; then names and minus signs; then the operators of each comma-separated part), the
// operators ordered once as ApplyChain orders them. Each operand's value lives in its own
// numbered place; an operator's result replaces its left operand, so a part's value ends in
// the place of its first operand.
bool ExpressionCache::Lower(Compiled *c) {
  if (c->operands.size() > kMaxValues) return false;
  // Once a routine has run, nothing may hand the evaluation back to the text: a name looked up
  // after it is looked up as the evaluator does when its kept record will not do, and a value
  // that may be a text (a routine's, such a name's) must sit among operators, where the text
  // meets the evaluator's own error, or be one of two that the last group joins or compares.
  bool routineRan = false;
  std::vector<bool> mayBeText(c->operands.size(), false);
  auto reference = [&](const Operand &o, FastReference::Use use, uint16_t *at) {
    FastReference r;
    if (!r.Parse(c->names.c_str() + o.name, use)) return false;
    *at = static_cast<uint16_t>(c->references.size());
    c->references.push_back(r);
    return true;
  };
  // Where each operand's value lives: its own place, or for a group the place of the group's
  // value, which nothing else reads.
  std::vector<uint16_t> place(c->operands.size());
  for (size_t i = 0; i < place.size(); ++i) place[i] = static_cast<uint16_t>(i);
  // A call's arguments as the evaluator passes them: values, names by their text, and quoted
  // texts.
  auto arguments = [&](const Group &args, Step *s) {
    s->index = static_cast<uint16_t>(c->routineArguments.size());
    s->b = args.results;
    const Operand *part = &c->operands[args.first];
    for (int k = 0, r = 0; k < args.operands; ++r) {
      int last = k;
      while (last < args.operators && args.ops[last] != COMMA) ++last;
      RoutineArgument a{};
      a.reference = -1;
      if (c->results[args.firstResult + r] == ResultKind::kText && part[k].text) {
        a.text = a.placed = true;
        a.value = place[args.first + k];
      } else if (c->results[args.firstResult + r] == ResultKind::kText) {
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
      k = last + 1;
    }
    return true;
  };
  for (const Group &g : c->groups) {
    bool join = c->joins && &g == &c->groups.back();
    for (int i = 0; i < g.operands; ++i) {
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
          continue;
        case OperandKind::kCall: {
          const Group &args = c->groups[o.name];
          const Operand &arg = c->operands[args.first];
          bool number = args.results == 1 && c->results[args.firstResult] == ResultKind::kNumber;
          bool name = args.results == 1 && arg.kind == OperandKind::kName && !arg.negate;
          if (MathFunctionOf(o.index) != nullptr && (number || (name && !routineRan))) {
            s.index = o.index;
            s.function = MathFunctionOf(o.index);
            c->mathFunctions.push_back(o.index);
            if (number) {
              s.code = Step::kMath;
              s.a = place[args.first];
            } else {
              s.code = Step::kMathName;
              if (!reference(arg, FastReference::Use::kValue, &s.b)) return false;
            }
            break;
          }
          // any other function: its statement made as the evaluator makes it
          if (routineRan || !arguments(args, &s)) return false;
          s.code = Step::kFunction;
          s.op = o.text ? 1 : 0;  // its text is joined or a call's argument
          s.name = o.index;
          c->functions.push_back(o.index);
          break;
        }
        case OperandKind::kString:
          if (!join) continue;  // a call's argument, passed from its text
          s.code = Step::kText;
          s.name = o.name;
          break;
        case OperandKind::kRoutine: {
          if (c->joins || !arguments(c->groups[o.index], &s)) return false;
          s.code = Step::kRoutine;
          s.name = o.name;
          bool amongOperators =
              (i > 0 && g.ops[i - 1] != COMMA) || (i < g.operators && g.ops[i] != COMMA);
          if (!amongOperators) return false;
          routineRan = true;
          mayBeText[g.first + i] = true;
          break;
        }
        case OperandKind::kName:
          continue;
        default:
          return false;
      }
      c->steps.push_back(s);
    }
    for (int i = 0; i < g.operands; ++i) {
      const Operand &o = c->operands[g.first + i];
      Step s{};
      s.to = place[g.first + i];
      if (o.resolved) {
        s.code = Step::kName;
        FastReference::Use use =
            join ? FastReference::Use::kValueOrText : FastReference::Use::kValue;
        if (!reference(o, use, &s.b)) return false;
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
    if (join) {
      Step s{};
      s.code = Step::kJoin;
      s.index = g.first;  // its operands have places of their own, one after the other
      s.b = g.operands;
      c->steps.push_back(s);
      continue;
    }
    for (int i = 0; i < g.operands;) {
      int last = i;
      while (last < g.operators && g.ops[last] != COMMA) ++last;
      uint16_t values[kMaxOperands];
      uint8_t pending[kMaxOperators];
      int nv = 0, np = 0;
      for (int k = i; k <= last; ++k) {
        values[nv++] = place[g.first + k];
        if (mayBeText[g.first + k]) {
          Step check{};
          check.code = Step::kCheckNumber;
          check.to = place[g.first + k];
          if (k == i && k < last && mayBeText[g.first + k + 1]) {
            // two texts would be joined or compared: followed only where nothing comes after,
            // the group's operands in places of their own (as TextChain reads them)
            bool alone = &g == &c->groups.back() && i == 0 && last == g.operands - 1;
            for (int m = 0; alone && m < g.operands; ++m) alone = place[g.first + m] == g.first + m;
            if (!alone) return false;
            check.index = 1;
            check.a = place[g.first + k + 1];
            check.op = g.ops[k];
          }
          c->steps.push_back(check);
        }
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
      i = last + 1;
    }
  }
  c->value = place[c->groups.back().first];
  for (size_t gi = 0; gi + 1 < c->groups.size(); ++gi) {  // the groups stored before the last
    const Group &g = c->groups[gi];
    for (int i = 0, r = 0; i < g.operands; ++r) {
      int last = i;
      while (last < g.operators && g.ops[last] != COMMA) ++last;
      if (c->results[g.firstResult + r] == ResultKind::kNumber) c->lastNumber = place[g.first + i];
      i = last + 1;
    }
  }
  FoldNumbers(c);
  return true;
}

// A number that is only ever the right operand of one operator goes into that operator's step,
// which saves a step and a read.
void ExpressionCache::FoldNumbers(Compiled *c) {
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

namespace {

// Operator families of the lowered steps, each with its two codes.
enum : int {
  kAdd = ExpressionCache::Step::kApply,
  kSub = kAdd + 2,
  kMul = kSub + 2,
  kDiv = kMul + 2,
  kMod = kDiv + 2,
  kOther = kMod + 2
};

bool DivisionByZero(Vantor *vm, double *value) {
  vm->Error(E_DIVISION_BY_ZERO);
  *value = 0;
  return true;
}

// The number FetchArg gives a numeric handler for a variable's current element.
double FetchedNumber(const Variable *v) {
  return v->type == T_CHAR ? 0.0 : ElementNumber(v->type, v->data);  // a CHAR has no such view
}

}  // namespace

// A call's statement, as the evaluator makes it: numbers written as argument texts, names
// passed by their text, quoted texts in quotes; run, and its value taken (a text, or a number
// by the result's kind). False when the evaluation stops there (with the error set).
bool ExpressionCache::CallStatement(Vantor *vm, const Compiled *c, const Step &s, const Values &v,
                                    Statement *st, int argc, bool ok, double *number,
                                    std::string *text, bool *isText) {
  for (int i = 0; ok && i < s.b; ++i, ++argc) {
    const RoutineArgument &a = c->routineArguments[s.index + i];
    const char *written = c->names.c_str() + a.name;
    const std::string *placed = a.placed ? v.TextAt(a.value) : nullptr;
    if (placed != nullptr) {
      WriteQuotedArgument(st->args[argc], placed->c_str());
      st->kinds[argc] = KIND_STRING;
    } else if (a.quoted) {
      WriteQuotedArgument(st->args[argc], written);
      st->kinds[argc] = KIND_STRING;
    } else if (a.text && !a.placed) {
      WriteNameArgument(st->args[argc], a.negate, written);
      st->kinds[argc] = a.negate ? KIND_EXPRESSION : KIND_NAME;
      if (a.reference >= 0) {
        // (a const form: selecting changes only what the reference keeps of its finding)
        st->references[argc] = const_cast<FastReference *>(&c->argumentReferences[a.reference]);
        st->kinds[argc] = KIND_REFERENCE;
      }
    } else {
      WriteNumberArgument(st, argc, v.numbers[a.value]);
    }
  }
  st->count = static_cast<uint16_t>(argc);
  st->rawText = st->callLine;
  if (ok && vm->errorCode == 0 && (vm->*vm->HandlerOf(st->opcode))(st) == nullptr) ok = false;
  if (vm->ended && vm->errorCode == 0) vm->errorCode = Vantor::kEndedCode;
  *number = 0;
  *isText = false;
  if (ok) {
    const Variable *result = vm->ResultVariable(st->resultKind);
    if (st->resultKind == T_STRING) {
      *isText = true;
      *text = reinterpret_cast<const char *>(result->data);
    } else {
      *number = ResultNumber(result, st->resultKind);
    }
  }
  vm->FreeStatement(st);
  return ok && vm->errorCode == 0;
}

// A routine, its label found anew each time as the evaluator finds it.
bool ExpressionCache::CallRoutine(Vantor *vm, const Compiled *c, const Step &s, const Values &v,
                                  double *number, std::string *text, bool *isText) {
  Statement *st = vm->NewStatement(kMaxArgs);
  if (st == nullptr) return false;
  const char *label = c->names.c_str() + s.name;
  bool ok = true;
  Variable *found = vm->FindVariable(label, nullptr, false);
  if (found == nullptr || found->type != T_LABEL_0) {
    vm->Error(E_SYNTAX);
    ok = false;
  } else {
    vm->errorCode = E_NONE;
    st->opcode = found->external ? OP_CALL_EXTERNAL : OP_CALL;
    WriteNameArgument(st->args[0], false, label);
    st->kinds[0] = found->external ? KIND_NAME : KIND_ROUTINE;
    st->routine = found;
  }
  bool called = CallStatement(vm, c, s, v, st, ok ? 1 : 0, ok, number, text, isText);
  vm->stringResult = 0;         // as a group of numbers leaves it
  return called;
}

// A built-in function named by its token.
bool ExpressionCache::CallBuiltin(Vantor *vm, const Compiled *c, const Step &s, const Values &v,
                                  double *number, std::string *text, bool *isText) {
  Statement *st = vm->NewStatement(kMaxArgs);
  if (st == nullptr) return false;
  st->opcode = static_cast<uint16_t>(s.name);
  return CallStatement(vm, c, s, v, st, 0, true, number, text, isText);
}

// Two routines that both gave a text, alone in the last group: the evaluator joins them with
// "+", compares them, or keeps the first; its value is then the last number it stored.
namespace {

bool IsComparison(int op) {
  return op >= EQ && op <= GE;
}

double CompareTexts(int op, const std::string &left, const std::string &right) {
  int order = strcmp(left.c_str(), right.c_str());
  switch (op) {
    case EQ:
      return order == 0;
    case NE:
      return order != 0;
    case LT:
      return order < 0;
    case GT:
      return order > 0;
    case LE:
      return order <= 0;
    default:
      return order >= 0;
  }
}

void WriteResultText(Vantor *vm, const std::string &text) {
  Variable *r = vm->resultString;
  size_t n = text.size() < static_cast<size_t>(r->capacity) ? text.size() : r->capacity - 1;
  memmove(r->data, text.data(), n);
  r->data[n] = '\0';
}

}  // namespace

void ExpressionCache::TextPair(Vantor *vm, const Compiled *c, const Step &s, const double *v,
                               const std::string &left, const std::string &right, double *value) {
  double last = c->lastNumber != kNoPlace ? v[c->lastNumber] : 0.0;
  vm->stringResult = s.op == ADD;
  if (s.op == ADD) WriteResultText(vm, left + right);
  *value = IsComparison(s.op) ? CompareTexts(s.op, left, right) : last;
}

// The last group's texts, its first two texts, taken as the evaluator combines texts: each
// next text joined by "+", compared by a comparison (which ends the texts: what follows is an
// error), passed over by any other operator; a number among them is an error. Whether the
// result counts as a text is decided by the first operator alone, as the evaluator decides it.
void ExpressionCache::TextChain(Vantor *vm, const Compiled *c, const Compiled::Texts &t,
                                const double *v, double *value) {
  const Group &g = c->groups.back();
  vm->stringResult = g.ops[0] == ADD;
  std::string current = t.text[g.first];
  bool isText = true;
  double number = 0;
  for (int k = 0; k < g.operators; ++k) {
    size_t right = g.first + k + 1u;
    if (!isText || !t.isText[right]) {
      vm->Error(E_SYNTAX);  // a text beside a number
      *value = 0;
      return;
    }
    if (g.ops[k] == ADD) {
      current += t.text[right];
    } else if (IsComparison(g.ops[k])) {
      number = CompareTexts(g.ops[k], current, t.text[right]);
      isText = false;
    }
  }
  if (!isText) {
    *value = number;
    return;
  }
  if (vm->stringResult) WriteResultText(vm, current);
  *value = c->lastNumber != kNoPlace ? v[c->lastNumber] : 0.0;
}

bool ExpressionCache::RunLowered(Vantor *vm, Compiled *c, double *value) {
  if (!c->found || c->key != vm->CurrentLookupKey()) {
    // finding changes nothing, and no step makes or frees a variable: all found at once
    c->found = false;
    for (FastReference &r : c->references) {
      if (!r.Find(vm)) return false;
    }
    c->found = true;
    c->key = vm->CurrentLookupKey();
  }
  // handlers replaced since (tests do)
  for (uint16_t opcode : c->mathFunctions) {
    if (vm->HandlerOf(opcode) != &Vantor::MathFunction) return false;
  }
  for (uint16_t opcode : c->functions) {
    if (!IsNumericFunction(vm, opcode) && !IsTextFunction(vm, opcode)) return false;
  }
  double v[kMaxValues];
  v[c->value] = 0;  // (every expression's steps write it; a join returns before)
  // The texts of places that hold one, made when the first is: quoted texts and texts of
  // functions and variables that a last group joins, texts that routines gave.
  std::unique_ptr<Compiled::Texts> texts;
  bool anyText = false;
  struct GiveBack {
    Vantor *vm;
    Compiled *c;
    std::unique_ptr<Compiled::Texts> &texts;
    ~GiveBack() {
      if (texts != nullptr && c->spareTexts == nullptr) vm->expressionCache.KeepSpare(c, &texts);
    }
  } giveBack{vm, c, texts};
  auto setText = [&](uint16_t place, auto &&t) {
    if (!anyText) {
      texts =
          c->spareTexts != nullptr ? std::move(c->spareTexts) : std::make_unique<Compiled::Texts>();
      texts->text.resize(c->operands.size());
      texts->isText.assign(c->operands.size(), 0);
      anyText = true;
    }
    texts->text[place] = std::forward<decltype(t)>(t);
    texts->isText[place] = 1;
  };
  auto textAt = [&](uint16_t place) -> const std::string * {
    return anyText && texts->isText[place] ? &texts->text[place] : nullptr;
  };
  vm->stringResult = 0;
  for (const Step &s : c->steps) {
    switch (static_cast<int>(s.code)) {
      case Step::kNumber:
        v[s.to] = s.number;
        break;
      case Step::kConstant:
        v[s.to] = static_cast<uint32_t>(vm->constants[s.index]);
        break;
      case Step::kMath:
      case Step::kMathName: {
        double x;
        if (s.code == Step::kMath) {
          x = ArgumentNumber(v[s.a]);
        } else {
          Variable *var = c->references[s.b].SelectFound(vm);
          if (var == nullptr) return false;
          x = FetchedNumber(var);
        }
        double r = s.function(x);
        memcpy(vm->resultDouble->data, &r, sizeof r);
        v[s.to] = r;
        break;
      }
      case Step::kName: {
        Variable *var =
            s.op == 0 ? c->references[s.b].SelectFound(vm) : c->references[s.b].Select(vm);
        if (var == nullptr && s.op == 0) return false;
        if (var == nullptr) {
          // after a routine ran: found as the evaluator finds it, a text kept as a text
          var = vm->FindVariable(c->names.c_str() + s.name, nullptr, true);
          if (var == nullptr) {
            *value = 0;
            return true;
          }
        }
        if (var->type == T_STRING) {  // (only where a text may stand)
          if (var->data == nullptr) {
            if (s.op == 0) return false;
          } else {
            setText(s.to, reinterpret_cast<const char *>(var->data));
            break;
          }
        }
        v[s.to] = ElementNumber(var->type, var->data);
        break;
      }
      case Step::kNegate:
        v[s.to] = -v[s.to];
        break;
      case Step::kRoutine:
      case Step::kFunction: {
        std::string given;
        bool gaveText;
        Values values{v, anyText ? texts.get() : nullptr};
        bool ok = s.code == Step::kRoutine
                      ? CallRoutine(vm, c, s, values, &v[s.to], &given, &gaveText)
                      : CallBuiltin(vm, c, s, values, &v[s.to], &given, &gaveText);
        if (!ok) {
          *value = 0;
          return true;
        }
        if (gaveText) {
          // a function's text is kept only where the last group joins it or a call takes it
          if (s.code == Step::kFunction && !c->joins && s.op == 0) return false;
          setText(s.to, std::move(given));
        }
        break;
      }
      case Step::kText:
        setText(s.to, c->names.c_str() + s.name);
        break;
      case Step::kJoin: {
        for (int i = 0; i < s.b; ++i) {
          // a number among the texts: the evaluator's error
          if (textAt(static_cast<uint16_t>(s.index + i)) == nullptr) return false;
        }
        // joined in the result variable, cut at its room (no part lives there)
        Variable *r = vm->resultString;
        size_t room = static_cast<size_t>(r->capacity) - 1, n = 0;
        for (int i = 0; i < s.b && n < room; ++i) {
          const std::string *t = textAt(static_cast<uint16_t>(s.index + i));
          size_t take = t->size() < room - n ? t->size() : room - n;
          memcpy(r->data + n, t->data(), take);
          n += take;
        }
        r->data[n] = '\0';
        vm->stringResult = 1;
        *value = c->lastNumber != kNoPlace ? v[c->lastNumber] : 0.0;
        return true;
      }
      case Step::kCheckNumber: {  // a routine's value among operators
        const std::string *left = textAt(s.to);
        if (left == nullptr) break;
        const std::string *right = s.index == 1 ? textAt(s.a) : nullptr;
        if (right != nullptr) {
          if (c->groups.back().operators == 1) {
            TextPair(vm, c, s, v, *left, *right, value);
          } else {
            TextChain(vm, c, *texts, v, value);
          }
          return true;
        }
        vm->Error(E_SYNTAX);  // a text beside a number
        *value = 0;
        return true;
      }
      // a division by zero stops the evaluation here, as the evaluator's own would
      case kAdd:
        v[s.to] = v[s.a] + v[s.b];
        break;
      case kAdd + 1:
        v[s.to] = v[s.a] + s.number;
        break;
      case kSub:
        v[s.to] = v[s.a] - v[s.b];
        break;
      case kSub + 1:
        v[s.to] = v[s.a] - s.number;
        break;
      case kMul:
        v[s.to] = v[s.a] * v[s.b];
        break;
      case kMul + 1:
        v[s.to] = v[s.a] * s.number;
        break;
      case kDiv:
      case kDiv + 1: {
        double b = static_cast<int>(s.code) == kDiv ? v[s.b] : s.number;
        if (b == 0) return DivisionByZero(vm, value);
        v[s.to] = v[s.a] / b;
        break;
      }
      case kMod:
      case kMod + 1: {
        int64_t x = TruncToInt64(v[s.a]),
                y = TruncToInt64(static_cast<int>(s.code) == kMod ? v[s.b] : s.number);
        if (y == 0) return DivisionByZero(vm, value);
        v[s.to] = y == -1 ? 0.0 : static_cast<double>(x % y);
        break;
      }
      case kOther:
        v[s.to] = Apply(vm, s.op, v[s.a], v[s.b]);
        break;
      case kOther + 1:
        v[s.to] = Apply(vm, s.op, v[s.a], s.number);
        break;
    }
  }
  *value = v[c->value];
  return true;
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
