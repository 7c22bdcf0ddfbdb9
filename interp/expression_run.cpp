// Running the lowered steps of an expression. The step loop takes the common steps (numbers,
// constants, names, mathematical functions, operators) in place; calls, texts and their checks
// go out to steps of their own.
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "interp/expression_cache.h"
#include "interp/expression_functions.h"
#include "interp/numbers.h"
#include "interp/vantor.h"

using namespace evaluator;

namespace {

using Compiled = ExpressionCache::Compiled;
using Step = ExpressionCache::Step;

// Operator families of the lowered steps, each with its two codes.
enum : int {
  kAdd = Step::kApply,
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

// v[a] / b or v[a] % b into v[to]; false for a division by zero, which stops the evaluation
// there, as the evaluator's own would.
inline bool Divide(const Step &s, double *v) {
  double b = static_cast<int>(s.code) == kDiv ? v[s.b] : s.number;
  if (b == 0) return false;
  v[s.to] = v[s.a] / b;
  return true;
}
inline bool Remainder(const Step &s, double *v) {
  int64_t x = TruncToInt64(v[s.a]),
          y = TruncToInt64(static_cast<int>(s.code) == kMod ? v[s.b] : s.number);
  if (y == 0) return false;
  v[s.to] = y == -1 ? 0.0 : static_cast<double>(x % y);
  return true;
}

// A mathematical function's value, also left in its result variable as its handler leaves it.
inline double MathValue(Vantor *vm, const Step &s, double x) {
  double r = s.function(x);
  memcpy(vm->resultDouble->data, &r, sizeof r);
  return r;
}

// A text as an evaluation's result, cut at the result variable's room.
void WriteResultText(Vantor *vm, const std::string &text) {
  Variable *r = vm->resultString;
  size_t n = text.size() < static_cast<size_t>(r->capacity) ? text.size() : r->capacity - 1;
  memmove(r->data, text.data(), n);
  r->data[n] = '\0';
}

// The number FetchArg gives a numeric handler for a variable's current element.
double FetchedNumber(const Variable *v) {
  return v->type == T_CHAR ? 0.0 : ElementNumber(v->type, v->data);  // a CHAR has no such view
}

// The texts of places that hold one, made when the first is: quoted texts and texts of
// functions and variables that a last group joins, texts that routines gave. Their room is
// given back to the form for its next run (a routine may run the form again meanwhile: that run
// takes room of its own).
class PlaceTexts {
 public:
  PlaceTexts(Vantor *vm, Compiled *c) : vm_(vm), c_(c) {}
  PlaceTexts(const PlaceTexts &) = delete;
  PlaceTexts &operator=(const PlaceTexts &) = delete;
  ~PlaceTexts() {
    if (texts_ != nullptr && c_->spareTexts == nullptr) vm_->expressionCache.KeepSpare(c_, &texts_);
  }
  template <typename Text>
  void Set(uint16_t place, Text &&text) {
    if (texts_ == nullptr) {
      texts_ = c_->spareTexts != nullptr ? std::move(c_->spareTexts)
                                         : std::make_unique<Compiled::Texts>();
      texts_->text.resize(c_->operands.size());
      texts_->isText.assign(c_->operands.size(), 0);
    }
    texts_->text[place] = std::forward<Text>(text);
    texts_->isText[place] = 1;
  }
  // The text at place; nullptr when it holds a number.
  const std::string *At(uint16_t place) const {
    return texts_ != nullptr && texts_->isText[place] ? &texts_->text[place] : nullptr;
  }
  const Compiled::Texts *All() const { return texts_.get(); }

 private:
  Vantor *vm_;
  Compiled *c_;
  std::unique_ptr<Compiled::Texts> texts_;
};

// The values a call takes: numbers by place, and the texts places hold (nullptr: none yet).
struct Values {
  const double *numbers;
  const Compiled::Texts *texts;
  const std::string *TextAt(uint16_t place) const {
    return texts != nullptr && texts->isText[place] ? &texts->text[place] : nullptr;
  }
};

}  // namespace

struct ExpressionCache::LoweredRun {
  static inline bool Ready(Vantor *vm, Compiled *c);
  static inline bool Steps(Vantor *vm, Compiled *c, double *v, PlaceTexts *texts, double *value);
  static inline Outcome Name(Vantor *vm, Compiled *c, const Step &s, double *v, PlaceTexts *texts,
                             double *value);
  static Outcome Other(Vantor *vm, Compiled *c, const Step &s, double *v, PlaceTexts *texts,
                       double *value);
  static Outcome Call(Vantor *vm, Compiled *c, const Step &s, double *v, PlaceTexts *texts,
                      double *value);
  static Outcome Join(Vantor *vm, Compiled *c, const Step &s, const double *v,
                      const PlaceTexts &texts, double *value);
  static Outcome CheckNumber(Vantor *vm, Compiled *c, const Step &s, const double *v,
                             const PlaceTexts &texts, double *value);
  static bool CallStatement(Vantor *vm, const Compiled *c, const Step &s, const Values &v,
                            Statement *st, int argc, bool ok, double *number, std::string *text,
                            bool *isText);
  static bool CallRoutine(Vantor *vm, const Compiled *c, const Step &s, const Values &v,
                          double *number, std::string *text, bool *isText);
  static bool CallBuiltin(Vantor *vm, const Compiled *c, const Step &s, const Values &v,
                          double *number, std::string *text, bool *isText);
  static void TextPair(Vantor *vm, const Compiled *c, const Step &s, const double *v,
                       const std::string &left, const std::string &right, double *value);
  static void TextChain(Vantor *vm, const Compiled *c, const Compiled::Texts &t, const double *v,
                        double *value);
};

bool ExpressionCache::RunLowered(Vantor *vm, Compiled *c, double *value) {
  if (!LoweredRun::Ready(vm, c)) return false;
  double v[kMaxValues];
  v[c->value] = 0;  // (every expression's steps write it; a join returns before)
  PlaceTexts texts(vm, c);
  vm->stringResult = 0;
  return LoweredRun::Steps(vm, c, v, &texts, value);
}

// The references found, and the functions' handlers still those compiled for (tests replace
// them); false when the text must decide.
bool ExpressionCache::LoweredRun::Ready(Vantor *vm, Compiled *c) {
  if (!c->found || c->key != vm->CurrentLookupKey()) {
    // finding changes nothing, and no step makes or frees a variable: all found at once
    c->found = false;
    for (FastReference &r : c->references) {
      if (!r.Find(vm)) return false;
    }
    c->found = true;
    c->key = vm->CurrentLookupKey();
  }
  for (uint16_t opcode : c->mathFunctions) {
    if (vm->HandlerOf(opcode) != &Vantor::MathFunction) return false;
  }
  for (uint16_t opcode : c->functions) {
    if (!IsNumericFunction(vm, opcode) && !IsTextFunction(vm, opcode)) return false;
  }
  return true;
}

bool ExpressionCache::LoweredRun::Steps(Vantor *vm, Compiled *c, double *v, PlaceTexts *texts,
                                        double *value) {
  for (const Step &s : c->steps) {
    Outcome next;
    switch (static_cast<int>(s.code)) {
      case Step::kNumber:
        v[s.to] = s.number;
        break;
      case Step::kConstant:
        v[s.to] = static_cast<uint32_t>(vm->constants[s.index]);
        break;
      case Step::kMath:
        v[s.to] = MathValue(vm, s, ArgumentNumber(v[s.a]));
        break;
      case Step::kMathName: {
        Variable *var = c->references[s.b].SelectFound(vm);
        if (var == nullptr) return false;
        v[s.to] = MathValue(vm, s, FetchedNumber(var));
        break;
      }
      case Step::kName:
        next = Name(vm, c, s, v, texts, value);
        if (next != Outcome::kNext) return next == Outcome::kDone;
        break;
      case Step::kNegate:
        v[s.to] = -v[s.to];
        break;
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
      case kDiv + 1:
        if (!Divide(s, v)) return DivisionByZero(vm, value);
        break;
      case kMod:
      case kMod + 1:
        if (!Remainder(s, v)) return DivisionByZero(vm, value);
        break;
      case kOther:
        v[s.to] = Apply(vm, s.op, v[s.a], v[s.b]);
        break;
      case kOther + 1:
        v[s.to] = Apply(vm, s.op, v[s.a], s.number);
        break;
      case Step::kRoutine:
      case Step::kFunction:
        next = Call(vm, c, s, v, texts, value);
        if (next != Outcome::kNext) return next == Outcome::kDone;
        break;
      default:
        next = Other(vm, c, s, v, texts, value);
        if (next != Outcome::kNext) return next == Outcome::kDone;
        break;
    }
  }
  *value = v[c->value];
  return true;
}

// A name's value: found as compiled, or, after a routine ran, as the evaluator finds it; a
// text kept as a text where one may stand.
ExpressionCache::Outcome ExpressionCache::LoweredRun::Name(Vantor *vm, Compiled *c, const Step &s,
                                                           double *v, PlaceTexts *texts,
                                                           double *value) {
  Variable *var = s.op == 0 ? c->references[s.b].SelectFound(vm) : c->references[s.b].Select(vm);
  if (var == nullptr && s.op == 0) return Outcome::kText;
  if (var == nullptr) {
    var = vm->FindVariable(c->names.c_str() + s.name, nullptr, true);
    if (var == nullptr) {
      *value = 0;
      return Outcome::kDone;
    }
  }
  if (var->type == T_STRING) {  // (only where a text may stand)
    if (var->data == nullptr) {
      if (s.op == 0) return Outcome::kText;
    } else {
      texts->Set(s.to, reinterpret_cast<const char *>(var->data));
      return Outcome::kNext;
    }
  }
  v[s.to] = ElementNumber(var->type, var->data);
  return Outcome::kNext;
}

// The steps of texts and of their checks.
ExpressionCache::Outcome ExpressionCache::LoweredRun::Other(Vantor *vm, Compiled *c, const Step &s,
                                                            double *v, PlaceTexts *texts,
                                                            double *value) {
  switch (static_cast<int>(s.code)) {
    case Step::kText:
      texts->Set(s.to, c->names.c_str() + s.name);
      return Outcome::kNext;
    case Step::kJoin:
      return Join(vm, c, s, v, *texts, value);
    case Step::kCheckNumber:
      return CheckNumber(vm, c, s, v, *texts, value);
    case Step::kCompareTexts: {
      // a number where a text was compiled: the text decides (no routine has run)
      const std::string *left = texts->At(s.a), *right = texts->At(s.b);
      if (left == nullptr || right == nullptr) return Outcome::kText;
      v[s.to] = CompareTexts(s.op, left->c_str(), right->c_str());
      return Outcome::kNext;
    }
    default:
      return Outcome::kNext;
  }
}

ExpressionCache::Outcome ExpressionCache::LoweredRun::Call(Vantor *vm, Compiled *c, const Step &s,
                                                           double *v, PlaceTexts *texts,
                                                           double *value) {
  std::string given;
  bool gaveText;
  Values values{v, texts->All()};
  bool ok = s.code == Step::kRoutine ? CallRoutine(vm, c, s, values, &v[s.to], &given, &gaveText)
                                     : CallBuiltin(vm, c, s, values, &v[s.to], &given, &gaveText);
  if (!ok) {
    *value = 0;
    return Outcome::kDone;
  }
  if (gaveText) {
    // a function's text is kept only where the last group joins it or a call takes it
    if (s.code == Step::kFunction && !c->joins && s.op == 0) return Outcome::kText;
    texts->Set(s.to, std::move(given));
  }
  return Outcome::kNext;
}

// The last group's texts joined in the result variable, cut at its room (no part lives there).
ExpressionCache::Outcome ExpressionCache::LoweredRun::Join(Vantor *vm, Compiled *c, const Step &s,
                                                           const double *v, const PlaceTexts &texts,
                                                           double *value) {
  for (int i = 0; i < s.b; ++i) {
    // a number among the texts: the evaluator's error
    if (texts.At(static_cast<uint16_t>(s.index + i)) == nullptr) return Outcome::kText;
  }
  Variable *r = vm->resultString;
  size_t room = static_cast<size_t>(r->capacity) - 1, n = 0;
  for (int i = 0; i < s.b && n < room; ++i) {
    const std::string *t = texts.At(static_cast<uint16_t>(s.index + i));
    size_t take = t->size() < room - n ? t->size() : room - n;
    memcpy(r->data + n, t->data(), take);
    n += take;
  }
  r->data[n] = '\0';
  vm->stringResult = 1;
  *value = c->lastNumber != kNoPlace ? v[c->lastNumber] : 0.0;
  return Outcome::kDone;
}

// A routine's value among operators: a number goes on; a text is the evaluator's error, or
// one of two texts that the last group joins or compares.
ExpressionCache::Outcome ExpressionCache::LoweredRun::CheckNumber(Vantor *vm, Compiled *c,
                                                                  const Step &s, const double *v,
                                                                  const PlaceTexts &texts,
                                                                  double *value) {
  const std::string *left = texts.At(s.to);
  if (left == nullptr) return Outcome::kNext;
  const std::string *right = s.index == 1 ? texts.At(s.a) : nullptr;
  if (right != nullptr) {
    if (c->groups.back().operators == 1) {
      TextPair(vm, c, s, v, *left, *right, value);
    } else {
      TextChain(vm, c, *texts.All(), v, value);
    }
    return Outcome::kDone;
  }
  vm->Error(E_SYNTAX);  // a text beside a number
  *value = 0;
  return Outcome::kDone;
}

// A call's statement, as the evaluator makes it: numbers written as argument texts, names
// passed by their text, quoted texts in quotes; run, and its value taken (a text, or a number
// by the result's kind). False when the evaluation stops there (with the error set).
bool ExpressionCache::LoweredRun::CallStatement(Vantor *vm, const Compiled *c, const Step &s,
                                                const Values &v, Statement *st, int argc, bool ok,
                                                double *number, std::string *text, bool *isText) {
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
bool ExpressionCache::LoweredRun::CallRoutine(Vantor *vm, const Compiled *c, const Step &s,
                                              const Values &v, double *number, std::string *text,
                                              bool *isText) {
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
  vm->stringResult = 0;  // as a group of numbers leaves it
  return called;
}

// A built-in function named by its token.
bool ExpressionCache::LoweredRun::CallBuiltin(Vantor *vm, const Compiled *c, const Step &s,
                                              const Values &v, double *number, std::string *text,
                                              bool *isText) {
  Statement *st = vm->NewStatement(kMaxArgs);
  if (st == nullptr) return false;
  st->opcode = static_cast<uint16_t>(s.name);
  return CallStatement(vm, c, s, v, st, 0, true, number, text, isText);
}

// Two routines that both gave a text, alone in the last group: the evaluator joins them with
// "+", compares them, or keeps the first; its value is then the last number it stored.
void ExpressionCache::LoweredRun::TextPair(Vantor *vm, const Compiled *c, const Step &s,
                                           const double *v, const std::string &left,
                                           const std::string &right, double *value) {
  double last = c->lastNumber != kNoPlace ? v[c->lastNumber] : 0.0;
  vm->stringResult = s.op == ADD;
  if (s.op == ADD) WriteResultText(vm, left + right);
  *value = IsComparison(s.op) ? CompareTexts(s.op, left.c_str(), right.c_str()) : last;
}

// Texts first in a last group of more than two operands, as the evaluator combines them: each
// next text joined by "+", compared by a comparison (which ends the texts: what follows is an
// error), passed over by any other operator; a number among them is an error. Whether the
// result counts as a text is decided by the first operator alone, as the evaluator decides it.
void ExpressionCache::LoweredRun::TextChain(Vantor *vm, const Compiled *c, const Compiled::Texts &t,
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
      number = CompareTexts(g.ops[k], current.c_str(), t.text[right].c_str());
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
