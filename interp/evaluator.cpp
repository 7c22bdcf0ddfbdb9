// The expression evaluator. It works on a copy of the text and resolves the innermost
// parentheses first: each evaluated group is replaced in the copy by two-byte placeholders that
// refer to stored intermediate results, so a function token or routine name followed by
// placeholders is a call with those arguments.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "interp/evaluator_ops.h"
#include "interp/expression_tokens.h"
#include "interp/numbers.h"
#include "interp/vantor.h"

namespace evaluator {

// Applies one binary operator to two doubles; comparisons yield 1 or 0, and a zero divisor for /
// or % sets E_DIVISION_BY_ZERO and yields 0, which callers detect through vm->errorCode.
double Apply(Vantor *vm, int op, double a, double b) {
  switch (op) {
    case POW:
      return pow(a, b);
    case MUL:
      return a * b;
    case DIV:
      if (b == 0) return vm->Error(E_DIVISION_BY_ZERO), 0.0;
      return a / b;
    case MOD: {
      // % works on the truncated 64-bit integers; a divisor of -1 always leaves remainder 0, so it
      // is answered directly and INT64_MIN % -1, which C++ leaves undefined, is never computed.
      int64_t x = TruncToInt64(a), y = TruncToInt64(b);
      if (y == 0) return vm->Error(E_DIVISION_BY_ZERO), 0.0;
      return y == -1 ? 0.0 : static_cast<double>(x % y);
    }
    case XOR:
      // XOR truncates to 32 bits, while AND and OR below truncate to 64 bits.
      return TruncToInt32(a) ^ TruncToInt32(b);
    case ADD:
      return a + b;
    case SUB:
      return a - b;
    case EQ:
      return a == b;
    case NE:
      return a != b;
    case LT:
      return a < b;
    case GT:
      return a > b;
    case LE:
      return a <= b;
    case GE:
      return a >= b;
    case AND:
      return static_cast<double>(TruncToInt64(a) & TruncToInt64(b));
    case OR:
      return static_cast<double>(TruncToInt64(a) | TruncToInt64(b));
    default:
      return 0;
  }
}

// Orders count operators over count+1 operands with two stacks: each operand is pushed, then
// pending operators whose kLevel is at most the next operator's are applied, so a lower level
// binds tighter and equal levels run left to right. For 2 + 3 * 4 with MUL below ADD: ADD waits,
// MUL waits, then at the end 3*4=12 and 2+12=14.
bool ApplyChain(Vantor *vm, const double *operands, const uint8_t *ops, int count, double *result) {
  if (count <= 1) {  // nothing to order
    *result = count == 0 ? operands[0] : Apply(vm, ops[0], operands[0], operands[1]);
    // Apply reports failure only through errorCode, so the result is judged by it.
    return vm->errorCode == 0;
  }
  double values[kMaxOperands];
  int pending[kMaxOperators];
  int nv = 0, np = 0;
  for (int i = 0; i <= count; ++i) {
    values[nv++] = operands[i];
    // After the last operand the level 99 is used, which pops each pending operator whose level is
    // at most 99.
    int level = i < count ? kLevel[ops[i]] : 99;
    while (np > 0 && kLevel[pending[np - 1]] <= level) {
      double b = values[--nv];
      double a = values[--nv];
      values[nv++] = Apply(vm, pending[--np], a, b);
      // The first error stops the chain and leaves result unset.
      if (vm->errorCode != 0) return false;
    }
    if (i < count) pending[np++] = ops[i];
  }
  *result = values[0];
  return true;
}

}  // namespace evaluator

namespace {

using namespace evaluator;

// kName is an unresolved name: it may still become a variable's value, a routine call, or be
// passed on as the variable itself.
enum class Kind { kNumber, kString, kName };

struct Operand {
  Kind kind = Kind::kNumber;
  double number = 0;
  std::string text;  // string value or name
  // A sign not yet applied: Group folds it into numbers, while a name keeps it until it is
  // resolved or passed on as an expression.
  bool negate = false;
};

// One evaluation of one expression text: Run hands each innermost group to Group, which scans it
// into operands_ and ops_ and has Combine reduce them into results_; Store then files those in
// numbers_ or strings_ and writes their placeholders into work_.
class Evaluation {
 public:
  explicit Evaluation(Vantor *vm) : vm_(vm) {}
  double Run(const char *text);

 private:
  bool Group(char *from, char **end);
  bool ScanOperand(char *&p, Operand *o);
  bool ScanName(char *&p, Operand *o);
  bool Call(const char *name, size_t nameLength, char *&p, Operand *o);
  bool CallTarget(const char *name, size_t nameLength, Statement *st, int *argc);
  void WriteArgument(Statement *st, int argc, const Operand &arg);
  bool Resolve(const std::string &name, Operand *o, bool runLabels);
  bool Combine();
  bool NumericChain(int first, int last, double *value);
  bool Store(const Operand &result, char *at);

  Vantor *vm_;
  char work_[kWorkSize];
  // numbers_ and strings_ grow over the whole evaluation, not per group, because placeholders
  // written by earlier groups index into them from 1.
  double numbers_[kMaxNumbers];
  int numberCount_ = 0;
  std::string strings_[kMaxStrings];
  int stringCount_ = 0;
  // the group being evaluated
  Operand operands_[kMaxOperands];
  // operands_, ops_ and results_ with their counts describe only the group being evaluated; Group
  // resets the counts.
  int operandCount_ = 0;
  int ops_[kMaxOperators];
  int opCount_ = 0;
  Operand results_[kMaxOperands];
  int resultCount_ = 0;
};

double Evaluation::Run(const char *text) {
  // Cleared so that only this evaluation's groups decide whether the result is a string.
  vm_->stringResult = 0;
  size_t length = strlen(text);
  // The copy must fit in work_ together with its terminator; a longer text is rejected as too
  // complex.
  if (length >= static_cast<size_t>(kWorkSize)) return vm_->Error(E_EXPR_TOO_COMPLEX), 0.0;
  memcpy(work_, text, length + 1);
  for (;;) {
    // With no parentheses left, InnermostGroup gives null and the whole remaining text is
    // evaluated as the final group, after which the loop stops.
    char *open = InnermostGroup(work_);
    char *end = nullptr;
    if (!Group(open != nullptr ? open + 1 : work_, &end)) return 0;
    if (open == nullptr) break;
    // Group stops at ')' or the end of the text, so stopping at the end here means a '(' was never
    // closed.
    if (*end != ')') return vm_->Error(E_UNBALANCED), 0.0;
    // The group's results replace its text: placeholders first, then blanks.
    if (resultCount_ * 2 > end - open + 1) return vm_->Error(E_EXPR_TOO_COMPLEX), 0.0;
    char *at = open;
    BlankGroup(open, end);
    // An empty group, as in f(), still leaves one PH_EMPTY placeholder so that a name before it is
    // read as a call; Call then skips that placeholder as no argument.
    if (resultCount_ == 0) WritePlaceholder(at, PH_EMPTY, 1);
    // Each result takes kPlaceholderLength bytes from the '(' on; the size check above makes sure
    // they fit inside the blanked group.
    for (int i = 0; i < resultCount_; ++i, at += kPlaceholderLength) {
      if (!Store(results_[i], at)) return 0;
    }
  }
  // The outermost group's results are stored without placeholders, so the last stored number or
  // string becomes the expression's value.
  for (int i = 0; i < resultCount_; ++i) {
    if (!Store(results_[i], nullptr)) return 0;
  }
  // A whole expression that is one bare name is resolved with runLabels set, so a routine name
  // alone runs as a call without arguments.
  if (resultCount_ == 1 && results_[0].kind == Kind::kName) {
    Operand o;
    if (!Resolve(results_[0].text, &o, true)) return 0;
    if (o.kind == Kind::kString) {
      vm_->stringResult = 1;
      numberCount_ = 0;  // a string result has no number
      strings_[0] = o.text;
      stringCount_ = 1;
    } else {
      vm_->stringResult = 0;
      return results_[0].negate ? -o.number : o.number;
    }
  }
  // A string result is copied into vm->resultString, cut to capacity - 1 bytes plus the
  // terminator: with capacity 5, "hello!" becomes "hell".
  if (vm_->stringResult && stringCount_ > 0) {
    Variable *s = vm_->resultString;
    const std::string &last = strings_[stringCount_ - 1];
    size_t n = last.size() < static_cast<size_t>(s->capacity) ? last.size() : s->capacity - 1;
    memmove(s->data, last.data(), n);
    s->data[n] = '\0';
  }
  return numberCount_ > 0 ? numbers_[numberCount_ - 1] : 0;
}

// Stores a result as an intermediate; with at, writes its placeholder there.
bool Evaluation::Store(const Operand &result, char *at) {
  char code;
  int index;
  // Numbers go to numbers_, strings and names to strings_; the index written is the count after
  // the push, so index 1 means element 0.
  if (result.kind == Kind::kNumber) {
    if (numberCount_ == kMaxNumbers) return vm_->Error(E_EXPR_STACK_OVERFLOW), false;
    numbers_[numberCount_++] = result.number;
    code = PH_NUMBER;
    index = numberCount_;
  } else {
    if (stringCount_ == kMaxStrings) return vm_->Error(E_EXPR_STACK_OVERFLOW), false;
    std::string &s = strings_[stringCount_++];
    // A negated name is kept as "-name"; ScanOperand strips the sign back into negate when the
    // placeholder is read.
    s = result.kind == Kind::kName && result.negate ? "-" + result.text : result.text;
    code = result.kind == Kind::kString ? PH_STRING : PH_NAME;
    index = stringCount_;
  }
  if (at != nullptr) WritePlaceholder(at, code, index);
  return true;
}

// One flat sequence of operands and operators from `from` to ")" or the end.
bool Evaluation::Group(char *from, char **end) {
  operandCount_ = opCount_ = resultCount_ = 0;
  // Collects unary minus signs until the operand they belong to is scanned.
  bool negate = false;
  char *p = from;
  for (bool wantOperand = true;;) {
    while (*p == ' ' || *p == '\t') ++p;
    // A group may be empty, but an operator with nothing after it is a syntax error.
    if (*p == '\0' || *p == ')') {
      if (wantOperand && opCount_ > 0) return vm_->Error(E_SYNTAX), false;
      break;
    }
    if (wantOperand) {
      // Each unary minus toggles the sign, so --x is x.
      if (*p == '-') {
        negate = !negate;
        ++p;
        continue;
      }
      Operand &o = operands_[operandCount_];
      o = Operand();
      if (!ScanOperand(p, &o)) return false;
      // A sign carried by a name placeholder combines with the new one, so two minuses cancel.
      o.negate = negate != o.negate;
      negate = false;
      ++operandCount_;
      wantOperand = false;
    } else {
      int length;
      int op = ReadOperator(p, &length);
      if (op < 0) return vm_->Error(E_SYNTAX), false;
      if (opCount_ == kMaxOperators) return vm_->Error(E_EXPR_TOO_COMPLEX), false;
      ops_[opCount_++] = op;
      p += length;
      wantOperand = true;
    }
  }
  *end = p;
  // Names next to an operator other than "," are values; names alone between commas stay
  // names, so that a called statement receives the variable itself.
  for (int i = 0; i < operandCount_; ++i) {
    Operand &o = operands_[i];
    // In a, b + 1 the name a stays a name, while b, being next to +, is resolved to its value.
    bool beside = (i > 0 && ops_[i - 1] != COMMA) || (i < opCount_ && ops_[i] != COMMA);
    if (o.kind == Kind::kName && beside) {
      bool negated = o.negate;
      if (!Resolve(o.text, &o, false)) return false;
      o.negate = negated;
    }
    // Signs on numbers are applied here, so Combine and NumericChain see signed values.
    if (o.kind == Kind::kNumber && o.negate) {
      o.number = -o.number;
      o.negate = false;
    }
  }
  if (operandCount_ > 0) {
    // The group yields a string when its first operand is a string standing alone or followed by
    // +; each group overwrites this flag.
    vm_->stringResult = operands_[0].kind == Kind::kString && (opCount_ == 0 || ops_[0] == ADD);
  }
  return Combine();
}

bool Evaluation::ScanOperand(char *&p, Operand *o) {
  unsigned char c = static_cast<unsigned char>(*p);
  // A string literal runs to the next quote; the text between has no escapes.
  if (c == '"') {
    char *close = strchr(p + 1, '"');
    if (close == nullptr) return vm_->Error(E_SYNTAX), false;
    o->kind = Kind::kString;
    o->text.assign(p + 1, close);
    p = close + 1;
  } else if (c == kConstantToken) {
    int index = TokenConstant(p);
    if (index < 0) return vm_->Error(E_OUT_OF_RANGE), false;
    // A constant token indexes vm->constants, whose value is read as unsigned 32-bit.
    o->number = static_cast<uint32_t>(vm_->constants[index]);
    p += kTokenLength;
  } else if (c == '@') {
    char name[kWorkSize];
    int n = 0;
    for (++p; *p != '\0'; ++p) {
      unsigned char d = static_cast<unsigned char>(*p);
      if (d <= ' ' || (ispunct(d) && d != '_')) break;
      name[n++] = static_cast<char>(toupper(d));
    }
    name[n] = '\0';
    int32_t value;
    if (!vm_->constantNames.Lookup(name, &value)) return vm_->Error(E_UNDEFINED_CONSTANT), false;
    o->number = value;
  } else if (IsPlaceholder(c)) {
    int index = PlaceholderIndex(p);
    bool number = c == PH_NUMBER;
    // PH_EMPTY is no operand, and an index outside the values stored so far is malformed; both are
    // syntax errors.
    if (c == PH_EMPTY || index < 1 || index > (number ? numberCount_ : stringCount_)) {
      return vm_->Error(E_SYNTAX), false;
    }
    if (number) {
      o->number = numbers_[index - 1];
    } else {
      o->kind = c == PH_STRING ? Kind::kString : Kind::kName;
      o->text = strings_[index - 1];
      if (o->kind == Kind::kName && o->text[0] == '-') {
        o->text.erase(0, 1);
        o->negate = true;
      }
    }
    p += kPlaceholderLength;
  } else if (ReadNumber(&p, &o->number)) {
    // a literal
  } else if (IsLetter(c) || c == '#' || c == kOpcodeToken) {
    return ScanName(p, o);
  } else {
    return vm_->Error(E_SYNTAX), false;
  }
  return true;
}

// A name or function token; followed directly by placeholders it is a call.
bool Evaluation::ScanName(char *&p, Operand *o) {
  // A name directly followed by placeholders, as f(x) becomes once (x) has been replaced, is a
  // call; otherwise it stays a name.
  NameSpan name;
  if (!ReadName(p, &name)) return vm_->Error(E_SYNTAX), false;
  p = name.next;
  if (IsPlaceholder(static_cast<unsigned char>(*p))) {
    return Call(name.start, static_cast<size_t>(name.end - name.start), p, o);
  }
  o->kind = Kind::kName;
  o->text.assign(name.start, name.end);
  return true;
}

// name or token + argument placeholders: runs the statement and takes its result.
bool Evaluation::Call(const char *name, size_t nameLength, char *&p, Operand *o) {
  Statement *st = vm_->NewStatement(kMaxArgs);
  if (st == nullptr) return false;
  int argc = 0;
  bool ok = CallTarget(name, nameLength, st, &argc);
  // Each following placeholder is taken as one argument; PH_EMPTY adds none, and arguments past
  // kMaxArgs are scanned but dropped.
  for (; ok && IsPlaceholder(static_cast<unsigned char>(*p)); p += kPlaceholderLength) {
    Operand arg;
    // q is a scratch pointer, since p advances by a fixed kPlaceholderLength whatever ScanOperand
    // reads.
    char *q = p;
    if (*p == PH_EMPTY) continue;
    if (!ScanOperand(q, &arg)) {
      ok = false;
      break;
    }
    if (argc == kMaxArgs) continue;
    WriteArgument(st, argc++, arg);
  }
  st->count = static_cast<uint16_t>(argc);
  st->rawText = st->callLine;
  // The handler runs only when the arguments were read and no error is set; a null return from it
  // counts as failure.
  if (ok && vm_->errorCode == 0 && (vm_->*vm_->HandlerOf(st->opcode))(st) == nullptr) ok = false;
  // An END run inside the call leaves ended set; it becomes kEndedCode so the evaluation stops as
  // it does on an error.
  if (vm_->ended && vm_->errorCode == 0) vm_->errorCode = Vantor::kEndedCode;
  if (ok) {
    // The result is read from the machine's result variable for the statement's resultKind: text
    // for T_STRING, otherwise a number, and for another kind a null variable leaves o unchanged.
    Variable *result = vm_->ResultVariable(st->resultKind);
    if (st->resultKind == T_STRING) {
      o->kind = Kind::kString;
      o->text = reinterpret_cast<const char *>(result->data);
    } else if (result != nullptr) {
      o->kind = Kind::kNumber;
      o->number = ResultNumber(result, st->resultKind);
    }
  }
  // The statement is freed on every path once it was made.
  vm_->FreeStatement(st);
  return ok && vm_->errorCode == 0;
}

// The statement a call runs: a function's by its token, or a routine's, whose label is then
// its first argument. False with the error set when the name calls nothing.
bool Evaluation::CallTarget(const char *name, size_t nameLength, Statement *st, int *argc) {
  // A function token names its statement directly.
  if (static_cast<unsigned char>(name[0]) == kOpcodeToken) {
    int opcode = TokenOpcode(name);
    if (opcode < 0) return vm_->Error(E_SYNTAX), false;
    st->opcode = static_cast<uint16_t>(opcode);
    return true;
  }
  std::string label(name, nameLength);
  Variable *v = vm_->FindVariable(label.c_str(), nullptr, false);
  // A name that is not a label calls nothing and is a syntax error.
  if (v == nullptr || v->type != T_LABEL_0) return vm_->Error(E_SYNTAX), false;
  vm_->errorCode = E_NONE;
  st->opcode = v->external ? OP_CALL_EXTERNAL : OP_CALL;
  // The routine's label goes into argument 0, so the call's own arguments start at 1.
  WriteNameArgument(st->args[0], false, label.c_str());
  st->kinds[(*argc)++] = KIND_NAME;
  return true;
}

// An argument into its slot: a number as its text, a quoted text, or a name.
void Evaluation::WriteArgument(Statement *st, int argc, const Operand &arg) {
  char *slot = st->args[argc];
  if (arg.kind == Kind::kNumber) {
    // A negated number is written with its sign applied.
    WriteNumberArgument(st, argc, arg.negate ? -arg.number : arg.number);
  } else if (arg.kind == Kind::kString) {
    // A string longer than its slot is cut; the closing quote always stays.
    WriteQuotedArgument(slot, arg.text.c_str());
    st->kinds[argc] = KIND_STRING;
  } else {
    WriteNameArgument(slot, arg.negate, arg.text.c_str());
    // A negated name becomes an expression argument, so the statement gets the value -name rather
    // than the variable.
    st->kinds[argc] = arg.negate ? KIND_EXPRESSION : KIND_NAME;
  }
}

// The value of a variable, or of a routine run without arguments when runLabels is set.
bool Evaluation::Resolve(const std::string &name, Operand *o, bool runLabels) {
  Variable *v = vm_->FindVariable(name.c_str(), nullptr, true);
  if (v == nullptr) return false;
  // With runLabels a label runs as a call without arguments; its name is copied into a local line,
  // cut to kWorkSize - 1 bytes.
  if (v->type == T_LABEL_0 && runLabels) {
    char line[kWorkSize];
    size_t n = name.size() < sizeof line - 1 ? name.size() : sizeof line - 1;
    memcpy(line, name.data(), n);
    line[n] = '\0';
    char *p = line;
    return Call(line, strlen(line), p, o);
  }
  o->kind = Kind::kNumber;
  const uint8_t *e = v->data;
  // Only a T_STRING with storage is read as text; every other type goes through ElementNumber.
  if (e != nullptr && v->type == T_STRING) {
    o->kind = Kind::kString;
    o->text = reinterpret_cast<const char *>(e);
    return true;
  }
  o->number = ElementNumber(v->type, e);
  return true;
}

// Reduces the group's flat operands and operators into results_, one per comma-separated part. A
// part starting with a number is joined up to the next comma by NumericChain: for 1 + 2 * 3, 4
// with MUL below ADD, results_ becomes 7 and 4. Two strings join with + or compare into a number.
bool Evaluation::Combine() {
  if (operandCount_ == 0) return true;
  Operand current = operands_[0];
  for (int i = 0; i < opCount_;) {
    int op = ops_[i];
    if (op == COMMA) {
      results_[resultCount_++] = current;
      current = operands_[i + 1];
      ++i;
    } else if (operands_[i].kind == Kind::kNumber) {
      int last = i;
      while (last < opCount_ && ops_[last] != COMMA) ++last;
      current = Operand();
      if (!NumericChain(i, last, &current.number)) return false;
      i = last;
    } else if (operands_[i].kind == Kind::kString && operands_[i + 1].kind == Kind::kString &&
               current.kind == Kind::kString) {
      const std::string &right = operands_[i + 1].text;
      if (op == ADD) {
        current.text += right;
      } else if (IsComparison(op)) {
        double r = CompareTexts(op, current.text.c_str(), right.c_str());
        current = Operand();
        current.number = r;
      }
      ++i;
    } else if (operands_[i].kind == Kind::kName) {
      ++i;
    } else {
      return vm_->Error(E_SYNTAX), false;  // a string next to a number
    }
  }
  results_[resultCount_++] = current;
  return true;
}

// Operands first..last joined by operators first..last-1, by precedence, left to right.
bool Evaluation::NumericChain(int first, int last, double *value) {
  double values[kMaxOperands];
  int pending[kMaxOperators];
  int nv = 0, np = 0;
  for (int i = first; i <= last; ++i) {
    if (operands_[i].kind != Kind::kNumber) return vm_->Error(E_SYNTAX), false;
    values[nv++] = operands_[i].number;
    int level = i < last ? kLevel[ops_[i]] : 99;
    while (np > 0 && kLevel[pending[np - 1]] <= level) {
      double b = values[--nv];
      double a = values[--nv];
      values[nv++] = Apply(vm_, pending[--np], a, b);
      if (vm_->errorCode != 0) return false;
    }
    if (i < last) pending[np++] = ops_[i];
  }
  *value = values[0];
  return true;
}

}  // namespace

// Indices hold expressions and expressions hold indices; the depth is bounded so that a
// malformed text ends in an error, not in an exhausted native stack.

double Vantor::Evaluate(const char *text) {
  // Evaluates without a compiled form kept by the caller.
  return Evaluate(text, nullptr);
}

double Vantor::Evaluate(const char *text, ExpressionCache::Compiled *kept) {
  if (referenceNesting >= kMaxReferenceNesting) return Error(E_EXPR_TOO_COMPLEX), 0.0;
  ++referenceNesting;
  double value = 0;
  // A kept compiled form is tried first; without one, the cache is tried only when useCaches is
  // set. When neither finishes, the text is evaluated from scratch.
  bool done = kept != nullptr ? expressionCache.Evaluate(this, kept, &value)
                              : useCaches && expressionCache.Evaluate(this, text, &value);
  if (!done) {
    Evaluation evaluation(this);
    value = evaluation.Run(text);
  }
  // The nesting count is lowered on every path that raised it.
  --referenceNesting;
  // Any error gives 0, whatever value was computed.
  return errorCode != 0 ? 0.0 : value;
}
