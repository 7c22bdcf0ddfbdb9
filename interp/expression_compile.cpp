// Reading an expression's text into its compiled groups. The text is read through the
// evaluator's own token readers, group by group in the evaluator's order, and anything the
// evaluator would treat otherwise than as numbers (or as the texts the compiled forms take)
// gives up: such a text is evaluated from its text.
#include <cstring>

#include "interp/expression_cache.h"
#include "interp/expression_functions.h"
#include "interp/expression_tokens.h"
#include "interp/vantor.h"

using namespace evaluator;

namespace {

// An evaluated group stands in the text as the evaluator marks a group of one number, followed
// by the group's number (from 1) here.
constexpr char kGroupMark = PH_NUMBER;

// Named constants, and control bytes (among them the evaluator's placeholders).
bool RefusedByte(unsigned char c) {
  return c == '@' || (c < ' ' && c != '\t');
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

}  // namespace

struct ExpressionCache::Compilation {
  Compilation(Vantor *machine, Compiled *compiled) : vm(machine), c(compiled) {}

  Vantor *vm;
  Compiled *c;
  char work[kWorkSize];
  int numbers = 0, texts = 0;  // intermediates the evaluator would store
  // The group being read: its "(" (nullptr for the last group), and whether it calls a
  // function that gives a text.
  char *open = nullptr;
  Group g{};
  bool textCalls = false;

  bool Read();
  bool ReadGroup(char *&p);
  bool ReadOperand(char *&p, Operand *o);
  bool ReadNamed(char *&p, Operand *o);
  bool ReadRoutine(char *&p, const NameSpan &name, Operand *o);
  bool ReadCall(char *&p, const NameSpan &name, Operand *o);
  bool Joins() const;
  bool Join(const char *p);
  bool PartResults();
  bool ComparesTexts(Operand *part, int i, int last) const;
  uint32_t AddName(const char *from, const char *to);
};

bool ExpressionCache::Compile(Vantor *vm, Compiled *c) {
  Compilation reading(vm, c);
  return reading.Read();
}

bool ExpressionCache::Compilation::Read() {
  size_t length = c->text.size();
  if (length >= sizeof work) return false;
  memcpy(work, c->text.c_str(), length + 1);
  for (size_t i = 0; i < length; ++i) {
    if (RefusedByte(static_cast<unsigned char>(work[i]))) return false;
  }
  for (;;) {
    open = InnermostGroup(work);
    char *p = open != nullptr ? open + 1 : work;
    if (!ReadGroup(p)) return false;
    g.firstResult = static_cast<uint16_t>(c->results.size());
    if (open == nullptr && Joins()) return Join(p);
    // (a function's text among numbers, or alone in the last group, is refused by PartResults)
    if (!PartResults() || numbers > kMaxNumbers || texts > kMaxStrings) return false;
    c->groups.push_back(g);
    if (open == nullptr) {
      // the value: one number, and the whole text read
      return *p == '\0' && g.results == 1 && c->results.back() == ResultKind::kNumber;
    }
    if (*p != ')') return false;
    BlankGroup(open, p);
    WritePlaceholder(open, kGroupMark, static_cast<int>(c->groups.size()));
  }
}

// The operands and operators from p to the group's ")" or the end, as the evaluator reads them.
bool ExpressionCache::Compilation::ReadGroup(char *&p) {
  g = Group{};
  g.first = static_cast<uint16_t>(c->operands.size());
  textCalls = false;
  bool negate = false;
  for (bool wantOperand = true;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0' || *p == ')') return !wantOperand || g.operators == 0;
    if (!wantOperand) {
      int n;
      int op = ReadOperator(p, &n);
      if (op < 0 || g.operators == kMaxOperators) return false;
      g.ops[g.operators++] = static_cast<uint8_t>(op);
      p += n;
      wantOperand = true;
    } else if (*p == '-') {
      negate = !negate;
      ++p;
    } else {
      Operand o{};
      if (!ReadOperand(p, &o)) return false;
      o.negate = negate;
      negate = false;
      c->operands.push_back(o);
      ++g.operands;
      wantOperand = false;
    }
  }
}

bool ExpressionCache::Compilation::ReadOperand(char *&p, Operand *o) {
  unsigned char b = static_cast<unsigned char>(*p);
  if (b == '"') {
    char *close = strchr(p + 1, '"');
    if (close == nullptr) return false;
    o->kind = OperandKind::kString;
    o->name = AddName(p + 1, close);
    p = close + 1;
  } else if (b == kConstantToken) {
    int index = TokenConstant(p);
    if (index < 0) return false;
    o->kind = OperandKind::kConstant;
    o->index = static_cast<uint16_t>(index);
    p += kTokenLength;
  } else if (b == kGroupMark) {
    o->kind = OperandKind::kGroup;
    o->index = static_cast<uint16_t>(PlaceholderIndex(p) - 1);
    const Group &inner = c->groups[o->index];
    // a group of one number, else the evaluator would treat it otherwise
    if (inner.results != 1 || c->results[inner.firstResult] != ResultKind::kNumber) return false;
    p += kPlaceholderLength;
  } else if (ReadNumber(&p, &o->number)) {
    o->kind = OperandKind::kNumber;
  } else if (IsLetter(b) || b == '#' || b == kOpcodeToken) {
    return ReadNamed(p, o);
  } else {
    return false;
  }
  return true;
}

// A name, a routine's call or a function's call. Quotes, calls and constants in indices, and
// members of records that are indices, are left to the text.
bool ExpressionCache::Compilation::ReadNamed(char *&p, Operand *o) {
  bool token = static_cast<unsigned char>(*p) == kOpcodeToken;
  if (token) {
    int opcode = TokenOpcode(p);
    if (opcode < 0) return false;
    o->index = static_cast<uint16_t>(opcode);
  }
  NameSpan name;
  if (!ReadName(p, &name) || !name.plain) return false;
  p = name.next;
  if (*p == kGroupMark) return token ? ReadCall(p, name, o) : ReadRoutine(p, name, o);
  if (token) return false;  // a statement run in place of a name
  o->kind = OperandKind::kName;
  o->name = AddName(name.start, name.end);
  o->plain = name.start[0] != '#' && name.end - name.start <= kMaxNameLength;
  for (const char *q = name.start; q < name.end; ++q)
    o->plain = o->plain && *q != '[' && *q != ' ' && *q != '\t';
  return true;
}

// A routine's name, called as the evaluator calls it: found anew each time.
bool ExpressionCache::Compilation::ReadRoutine(char *&p, const NameSpan &name, Operand *o) {
  if (!IsRoutineName(name.start, name.end)) return false;
  o->kind = OperandKind::kRoutine;
  c->routines = true;
  o->index = static_cast<uint16_t>(PlaceholderIndex(p) - 1);  // its arguments
  if (c->groups[o->index].results + 1 > kMaxArgs) return false;
  o->name = AddName(name.start, name.end);
  p += kPlaceholderLength;
  return true;
}

// A call of a built-in function written as its token alone: a numeric one, or one that gives a
// text, which the last group must join, or which is alone among the commas of a call's
// arguments.
bool ExpressionCache::Compilation::ReadCall(char *&p, const NameSpan &name, Operand *o) {
  if (name.end - name.start != kTokenLength) return false;
  if (!IsNumericFunction(vm, o->index)) {
    if (!IsTextFunction(vm, o->index)) return false;
    o->text = true;
    if (open == nullptr) textCalls = true;
  }
  o->kind = OperandKind::kCall;
  c->calls = true;
  o->name = static_cast<uint32_t>(PlaceholderIndex(p) - 1);  // its arguments
  if (c->groups[o->name].results > kMaxArgs) return false;
  p += kPlaceholderLength;
  return true;
}

// The last group as a join of texts: one part, "+" alone, of quoted texts, calls and names,
// none with a minus sign, and a quoted text or a function's text among them.
bool ExpressionCache::Compilation::Joins() const {
  bool anyText = textCalls;
  for (int k = 0; k < g.operators; ++k) {
    if (g.ops[k] != ADD) return false;
  }
  for (int k = 0; k < g.operands; ++k) {
    const Operand &o = c->operands[g.first + k];
    if (o.negate) return false;
    if (o.kind == OperandKind::kString) anyText = true;
    if (o.kind != OperandKind::kString && o.kind != OperandKind::kCall &&
        o.kind != OperandKind::kName) {
      return false;
    }
  }
  return anyText && g.operands > 0;
}

// Texts joined: the value is a text, stored as one.
bool ExpressionCache::Compilation::Join(const char *p) {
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

// The group's results, one per comma-separated part: a part of one operand gives that operand
// (a name stays a name), a part with operators a number; a string in such a part is not ours.
bool ExpressionCache::Compilation::PartResults() {
  Operand *part = c->operands.data() + g.first;  // (a group may have no operands)
  for (int i = 0; i < g.operands;) {
    int last = g.PartEnd(i);
    if (last == i) {
      if (part[i].text && (part[i].negate || open == nullptr)) return false;
      bool text = part[i].kind == OperandKind::kName || part[i].kind == OperandKind::kString ||
                  part[i].text;
      c->results.push_back(text ? ResultKind::kText : ResultKind::kNumber);
      text ? ++texts : ++numbers;
    } else if (ComparesTexts(part, i, last)) {
      for (int k = i; k <= last; ++k) {
        part[k].compared = true;
        part[k].resolved = part[k].kind == OperandKind::kName;
      }
      c->compares = true;
      c->results.push_back(ResultKind::kNumber);
      ++numbers;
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
  return true;
}

// A part of two operands and a comparison, a quoted text or a function's text among them, the
// other one too or a name, neither with a minus sign: the evaluator compares two texts there.
bool ExpressionCache::Compilation::ComparesTexts(Operand *part, int i, int last) const {
  if (last != i + 1 || g.ops[i] < EQ || g.ops[i] > GE) return false;
  bool text = false;
  for (int k = i; k <= last; ++k) {
    const Operand &o = part[k];
    bool given = o.kind == OperandKind::kString || (o.kind == OperandKind::kCall && o.text);
    if (o.negate || (!given && o.kind != OperandKind::kName)) return false;
    text = text || given;
  }
  return text;
}

uint32_t ExpressionCache::Compilation::AddName(const char *from, const char *to) {
  uint32_t at = static_cast<uint32_t>(c->names.size());
  c->names.append(from, to);
  c->names.push_back('\0');
  return at;
}
