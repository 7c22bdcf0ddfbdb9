// Compiled numeric expressions. Compile reads the text exactly as the evaluator's groups do and
// gives up on anything the evaluator would treat otherwise than as numbers; Run then does what
// the evaluator does with such a text, in the same order: groups innermost and rightmost first,
// within a group constants read as scanned, names resolved left to right, then the operators
// applied by precedence.
#include "interp/expression_cache.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "interp/evaluator_ops.h"
#include "interp/vantor.h"

using namespace evaluator;

namespace {

constexpr unsigned char kGroupMark = 4;  // stands for an evaluated group, as the evaluator's own

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool EndsName(unsigned char c) {
  return c == '\0' || c == ')' || (c >= 4 && c <= 7) || strchr("+-*/&|^=~<>,%", c) != nullptr;
}

// Bytes that make the evaluator do more than arithmetic on numbers: strings, calls, named
// constants, and control bytes the evaluator takes as placeholders.
bool RefusedByte(unsigned char c) { return c == '"' || c == '@' || c == 0xFF || (c < ' ' && c != '\t'); }

}  // namespace

bool ExpressionCache::Compile(Compiled *c) {
  char work[kWorkSize];
  size_t length = c->text.size();
  if (length >= sizeof work) return false;
  memcpy(work, c->text.c_str(), length + 1);
  for (size_t i = 0; i < length; ++i) {
    if (RefusedByte(static_cast<unsigned char>(work[i]))) return false;
  }
  for (;;) {
    char *open = nullptr;
    int brackets = 0;
    for (char *p = work; *p != '\0'; ++p) {
      if (*p == '[') ++brackets;
      if (*p == ']' && brackets > 0) --brackets;
      if (*p == '(' && brackets == 0) open = p;
    }
    Group g{};
    g.first = static_cast<uint16_t>(c->operands.size());
    char *p = open != nullptr ? open + 1 : work;
    bool negate = false;
    for (bool wantOperand = true;;) {
      while (*p == ' ' || *p == '\t') ++p;
      if (*p == '\0' || *p == ')') {
        if (wantOperand) return false;  // an operator without its operand, or nothing at all
        break;
      }
      if (!wantOperand) {
        int n;
        int op = ReadOperator(p, &n);
        if (op < 0 || op == COMMA || g.operators == kMaxOperators) return false;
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
      if (b == 0xFE) {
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
        p += 2;
      } else if (b == '&' && p[1] != '\0') {
        o.number = static_cast<double>(strtoull(p + 2, &p, 16));
      } else if (IsDigit(b) || b == '.') {
        if (b == '0' && (p[1] == 'x' || p[1] == 'X')) {
          o.number = static_cast<double>(strtoull(p + 2, &p, 16));
        } else {
          o.number = strtod(p, &p);
        }
      } else if (IsLetter(b) || b == '#') {
        char *start = p;
        int depth = 0;
        for (; *p != '\0'; ++p) {
          if (*p == '[') ++depth;
          if (*p == ']' && depth > 0) --depth;
          // calls and constants in indices, and member references, are left to the text
          if (*p == '(' || *p == '.' || static_cast<unsigned char>(*p) == 0xFE) return false;
          if (depth == 0 && EndsName(static_cast<unsigned char>(*p))) break;
        }
        if (static_cast<unsigned char>(*p) == kGroupMark) return false;  // a call
        char *end = p;
        while (end > start && (end[-1] == ' ' || end[-1] == '\t')) --end;
        o.kind = OperandKind::kName;
        o.name = static_cast<uint32_t>(c->names.size());
        o.plain = start[0] != '#' && end - start <= kMaxNameLength;
        for (const char *q = start; q < end; ++q) o.plain = o.plain && *q != '[' && *q != ' ' && *q != '\t';
        c->names.append(start, end);
        c->names.push_back('\0');
      } else {
        return false;
      }
      o.negate = negate;
      negate = false;
      c->operands.push_back(o);
      ++g.operands;
      wantOperand = false;
    }
    // A group of one name leaves the name unresolved for what encloses it.
    if (g.operators == 0 && c->operands.back().kind == OperandKind::kName) return false;
    c->groups.push_back(g);
    if (c->groups.size() > kMaxNumbers) return false;
    if (open == nullptr) return *p == '\0';
    if (*p != ')') return false;
    memset(open, ' ', static_cast<size_t>(p - open + 1));
    open[0] = static_cast<char>(kGroupMark);
    open[1] = static_cast<char>(c->groups.size());
  }
}

bool ExpressionCache::Run(Vantor *vm, Compiled *c, double *value, bool *needsText) {
  double results[kMaxNumbers];
  vm->stringResult = 0;
  for (size_t gi = 0; gi < c->groups.size(); ++gi) {
    const Group &g = c->groups[gi];
    const Operand *operands = &c->operands[g.first];  // names note what they were found to be
    double values[kMaxOperands];
    for (int i = 0; i < g.operands; ++i) {
      const Operand &o = operands[i];
      if (o.kind == OperandKind::kNumber) values[i] = o.number;
      if (o.kind == OperandKind::kConstant) values[i] = static_cast<uint32_t>(vm->constants[o.index]);
      if (o.kind == OperandKind::kGroup) values[i] = results[o.index];
    }
    for (int i = 0; i < g.operands; ++i) {
      const Operand &o = operands[i];
      if (o.kind == OperandKind::kName) {
        Variable *v = Resolve(vm, c, &c->operands[g.first + i]);
        if (v == nullptr) return true;  // the resolution's error
        if (v->type == T_STRING && v->data != nullptr) {
          *needsText = true;
          return false;
        }
        values[i] = ElementNumber(v->type, v->data);
      }
      if (o.negate) values[i] = -values[i];
    }
    vm->stringResult = 0;
    int ops[kMaxOperators];
    for (int i = 0; i < g.operators; ++i) ops[i] = g.ops[i];
    if (!ApplyChain(vm, values, ops, g.operators, &results[gi])) return true;
  }
  *value = results[c->groups.size() - 1];
  return true;
}

// What FindVariable gives for the name; a plain name found before is taken as found again, with
// what finding it does to the record, while nothing it rests on has changed.
Variable *ExpressionCache::Resolve(Vantor *vm, const Compiled *c, Operand *o) {
  if (o->found != nullptr && vm->errorCode == 0 && o->generation == vm->variableGeneration &&
      o->scope == vm->CurrentScope() && o->mainScope == vm->MainScope()) {
    Variable *v = o->found;
    if (v->type == T_STRING && v->unit == 1) v->capacity = v->dimensions[0];
    if (v->array) v->data = v->base;
    return v;
  }
  const char *name = c->names.c_str() + o->name;
  Variable *v = vm->FindVariable(name, nullptr, true);
  // (a record of another name is a statement's result, which must run again each time)
  if (o->plain && v != nullptr && strcasecmp(v->name, name) == 0) {
    o->found = v;
    o->generation = vm->variableGeneration;
    o->scope = vm->CurrentScope();
    o->mainScope = vm->MainScope();
  }
  return v;
}

bool ExpressionCache::Evaluate(Vantor *vm, const char *text, double *value) {
  auto found = entries_.find(std::string_view(text));
  Compiled *c = nullptr;
  if (found != entries_.end()) {
    c = found->second;
  } else {
    if (entries_.size() >= kMaxEntries) return false;
    c = new Compiled;
    c->text = text;
    c->usable = Compile(c);
    if (!c->usable) {
      c->groups.clear();
      c->operands.clear();
      c->names.clear();
    }
    entries_.emplace(std::string_view(c->text), c);
  }
  if (!c->usable) return false;
  bool needsText = false;
  if (Run(vm, c, value, &needsText)) return true;
  if (needsText) c->usable = false;  // a string where a number was compiled: the text from now on
  return false;
}

void ExpressionCache::Clear() {
  for (auto &entry : entries_) delete entry.second;
  entries_.clear();
}
