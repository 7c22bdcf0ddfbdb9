// Compiled variable references. Finding one goes through the same chain walk as a name's text
// (FindPlainName); what is found is kept with the lookup key it was found under, which is what
// the text's own lookup rests on.
#include "interp/fast_reference.h"

#include <cstring>
#include <string>

#include "interp/evaluator_ops.h"
#include "interp/numbers.h"
#include "interp/vantor.h"

namespace {

bool IsNameStart(unsigned char c) {
  return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_';
}
bool IsNameChar(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

constexpr int kMaxIndexText = 1023;  // what the text takes of one index

// The "]" that closes the "[" at open, or nullptr.
const char *MatchingClose(const char *open) {
  int depth = 0;
  for (const char *p = open; *p != '\0'; ++p) {
    if (*p == '[') ++depth;
    if (*p == ']' && --depth == 0) return p;
  }
  return nullptr;
}

// A plain name of at most the stored length in [from, to), copied into name.
bool ReadName(const char *from, const char *to, char *name) {
  size_t n = static_cast<size_t>(to - from);
  if (n == 0 || n > static_cast<size_t>(kMaxNameLength) ||
      !IsNameStart(static_cast<unsigned char>(*from))) {
    return false;
  }
  for (const char *p = from; p < to; ++p) {
    if (!IsNameChar(static_cast<unsigned char>(*p))) return false;
  }
  memcpy(name, from, n);
  name[n] = '\0';
  return true;
}

}  // namespace

// Only an expression that calls nothing is worked out here: one that fails, or whose element
// turns out not to do, is worked out again by the text with nothing changed in between.
struct IndexExpression {
  std::string text;
  ExpressionCache::Compiled *kept = nullptr;

  bool Keep(Vantor *vm) {
    if (kept == nullptr) kept = vm->expressionCache.Lookup(vm, text.c_str());
    return kept != nullptr && ExpressionCache::Lowered(kept) && !kept->calls && !kept->routines &&
           !kept->joins;
  }
  // As the text takes it: worked out inside two levels of nesting (the index's and its
  // evaluation's), truncated to an INT; by the lowered steps where they give it.
  bool Value(Vantor *vm, int64_t *value) {
    if (vm->errorCode != 0 || vm->referenceNesting + 2 > evaluator::kMaxReferenceNesting)
      return false;
    vm->referenceNesting += 2;
    double x;
    bool lowered = ExpressionCache::RunLowered(vm, kept, &x);
    --vm->referenceNesting;
    if (!lowered) x = vm->Evaluate(text.c_str(), kept);
    --vm->referenceNesting;
    if (vm->errorCode != 0) {
      vm->errorCode = E_NONE;
      return false;
    }
    *value = TruncToInt32(x);
    return true;
  }
};

bool FastReference::Parse(const char *text, Use use) {
  use_ = use;
  indices_ = 0;
  found_ = KeptRecord{};
  acceptedIn_ = 0;
  member_[0] = '\0';
  // name[indices].member: the member is what follows the first "." after the indices
  const char *open = strchr(text, '[');
  const char *close = open != nullptr ? MatchingClose(open) : nullptr;
  const char *dot = strchr(close != nullptr ? close : text, '.');
  const char *whole = dot != nullptr ? dot : text + strlen(text);
  if (dot != nullptr) {
    if (use == Use::kCounter || !ReadName(dot + 1, dot + strlen(dot), member_)) return false;
    if (open != nullptr && open > dot) return false;
  }
  const char *end = open != nullptr ? open : whole;
  if (!ReadName(text, end, name_)) return false;
  if (open == nullptr) return true;
  if (use == Use::kCounter) return false;
  if (close == nullptr || close + 1 != whole) return false;
  // Indices are split at the commas outside parentheses and brackets, as the text splits them.
  for (const char *from = open + 1;;) {
    const char *to = from;
    for (int depth = 0; to < close && (*to != ',' || depth > 0); ++to) {
      if (*to == '(' || *to == '[') ++depth;
      if (*to == ')' || *to == ']') --depth;
    }
    if (indices_ == 3 || !ParseIndex(from, to)) return false;
    if (to == close) return true;
    from = to + 1;
  }
}

// An index is a plain name, decimal digits (a leading zero would read as octal) or an
// expression the text works out with the evaluator: one with an operator in it.
bool FastReference::ParseIndex(const char *from, const char *to) {
  const char *a = from, *b = to;
  while (a < b && IsBlank(*a)) ++a;
  while (b > a && IsBlank(b[-1])) --b;
  Index &index = index_[indices_++];
  index = Index{};
  if (a < b && *a >= '0' && *a <= '9') {
    if (b - a > 9 || (*a == '0' && b - a > 1)) return false;
    index.literal = true;
    for (const char *p = a; p < b; ++p) {
      if (*p < '0' || *p > '9') return false;
      index.value = index.value * 10 + (*p - '0');
    }
    return true;
  }
  if (ReadName(a, b, index.name)) return true;
  for (const char *p = from; p < to; ++p) {
    if (*p == '"') return false;
  }
  if (!evaluator::HoldsOperator(from, to)) {
    // an element whose INT is the index, found as a reference of its own
    if (b - a > kMaxIndexText) return false;
    std::string text(a, b);
    auto element = std::make_shared<FastReference>();
    if (strchr(text.c_str(), '[') == nullptr || !element->Parse(text.c_str(), Use::kValue)) {
      return false;
    }
    index.element = element;
    return true;
  }
  // as the text evaluates it: from its first character that is no blank
  const char *start = from;
  while (start < to && IsBlank(*start)) ++start;
  if (to - start > kMaxIndexText) return false;
  index.expression = std::make_shared<IndexExpression>();
  index.expression->text.assign(start, to);
  return true;
}

size_t FastReference::HeldBytes() const {
  // (each made by make_shared: with its two counts and the deleter's table)
  constexpr size_t kShared = 16;
  size_t bytes = 0;
  for (int i = 0; i < indices_; ++i) {
    const Index &x = index_[i];
    if (x.expression != nullptr)
      bytes += sizeof(IndexExpression) + kShared + KeptBudget::HeapBytes(x.expression->text);
    if (x.element != nullptr) bytes += sizeof(FastReference) + kShared + x.element->HeldBytes();
  }
  return bytes;
}

bool FastReference::Eligible(const Variable *v, bool indexed) const {
  bool element = !indexed || (v->array && v->base != nullptr);
  // An element of an array of texts is a text of its own; an index into one text (unit 1)
  // selects characters, with a capacity the text's lookup works out: left to it.
  bool text = v->type == T_STRING && (!indexed || (element && v->unit > 1));
  switch (use_) {
    case Use::kValue:
      return IsNumericType(v->type) && element;
    case Use::kValueOrText:
      return v->type == T_STRING ? text : IsNumericType(v->type) && element;
    case Use::kTarget:
      if (v->type == T_STRING) return text && !v->readOnly && v->array && v->base != nullptr;
      return IsNumericType(v->type) && !v->readOnly && v->data != nullptr &&
             (indexed ? element : !v->array);
    case Use::kCounter:
      return (v->type == T_INT || v->type == T_UINT) && v->data != nullptr && !v->array;
    case Use::kAny:
      return v->type == T_STRING ? text : element;
  }
  return false;
}

bool FastReference::Acceptable(const Variable *v) const {
  if (member_[0] == '\0') return Eligible(v, indices_ > 0);
  // a record, or an array of records, whose member is found when it is selected
  return v->type == T_USER_0 && (indices_ > 0 ? v->array && v->base != nullptr : !v->array);
}

bool FastReference::Find(Vantor *vm) {
  found_ = KeptRecord{};
  acceptedIn_ = 0;  // (a position found anew may name another record of the same call)
  Variable *v = vm->FindPlainName(name_);
  if (v == nullptr || !Acceptable(v)) return false;
  for (int i = 0; i < indices_; ++i) {
    Index &index = index_[i];
    if (index.literal) continue;
    if (index.expression != nullptr) {
      if (!index.expression->Keep(vm)) return false;
      continue;
    }
    if (index.element != nullptr) {
      if (!index.element->Find(vm)) return false;
      continue;
    }
    Variable *found = vm->FindPlainName(index.name);
    // (an array as index would have its element moved: the text does that)
    if (found == nullptr || found->array) return false;
    index.found = vm->Keep(found);
  }
  found_ = vm->Keep(v);
  key_ = vm->CurrentLookupKey();
  return true;
}

Variable *FastReference::SelectMember(Vantor *vm, Variable *record) {
  if (indices_ > 0 ? SelectElement(vm, record) == nullptr : record->data == nullptr) return nullptr;
  Variable *head = reinterpret_cast<Variable *>(LoadHandle(record->data));
  if (head == nullptr) return nullptr;
  // Records of one type have their members in the same order, and a record's member names
  // differ without regard to case: the record at the place last found, named exactly as the
  // one found there, is the only one of the name.
  Variable *m = head;
  for (int i = 0; i < memberPlace_ && m != nullptr; ++i) m = m->next;
  if (memberPlace_ < 0 || m == nullptr || strcmp(m->name, memberSeen_) != 0) {
    m = vm->FindInChain(head, member_);
    memberPlace_ = -1;
    int place = 0;
    for (Variable *p = head; m != nullptr && p != nullptr && place < 64; p = p->next, ++place) {
      if (p == m) {
        memberPlace_ = static_cast<int8_t>(place);
        memcpy(memberSeen_, m->name, sizeof memberSeen_);
        break;
      }
    }
  }
  if (m == nullptr || !Eligible(m, false) || (m->array && m->type != T_STRING)) return nullptr;
  SelectWhole(m);
  return m;
}

inline bool FastReference::IndexValue(Vantor *vm, const Index &x, int64_t *value) {
  if (x.literal) {
    *value = x.value;
    return true;
  }
  const Variable *iv;
  if (x.found.parameter < 0 && x.found.record != nullptr) {
    iv = x.found.record;  // a plain name, the most common index
    if (iv->array) return false;  // (its element would be moved: the text does that)
  } else if (x.expression != nullptr) {
    return x.expression->Value(vm, value);
  } else if (x.element != nullptr) {
    // found as the text finds it, one level of nesting deeper
    if (vm->referenceNesting + 1 >= evaluator::kMaxReferenceNesting) return false;
    ++vm->referenceNesting;
    iv = x.element->Select(vm);
    --vm->referenceNesting;
  } else {
    iv = vm->Take(x.found);
    if (iv != nullptr && iv->array) return false;
  }
  if (iv == nullptr || iv->type != T_INT || iv->data == nullptr) return false;
  int32_t number;
  memcpy(&number, iv->data, sizeof number);
  *value = number;
  return true;
}

Variable *FastReference::SelectElement(Vantor *vm, Variable *v) {
  if (v->base == nullptr) return nullptr;
  int64_t index[3] = {0, 0, 0};
  for (int i = 0; i < indices_; ++i) {
    if (!IndexValue(vm, index_[i], &index[i])) return nullptr;
    if (index[i] > static_cast<int64_t>(v->dimensions[i]) - 1 || index[i] < 0) return nullptr;
  }
  int64_t d1 = v->dimensions[0], d2 = v->dimensions[1];
  int64_t element = indices_ == 1   ? index[0]
                    : indices_ == 2 ? index[0] + index[1] * d1
                                    : index[0] + (index[2] * d2 + index[1]) * d1;
  // (a found variable's type is one of the list: its width is read without a range check)
  v->data = v->base + element * (v->type == T_STRING ? v->unit : kTypeWidths[v->type]);
  return v;
}
