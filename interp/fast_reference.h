// A variable reference found once and taken as found while nothing it rests on changes: a plain
// name, or an array element "name[i]", "name[i, j]", "name[i, j, k]" whose indices are plain
// names, digits or expressions without calls, either of them perhaps a record with ".member"
// after it. Selecting it does
// to the record what finding it by its text does, so the compiled forms of lines and
// expressions that use it behave as the text would.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "interp/lookup_key.h"
#include "interp/variable.h"

class Vantor;
struct IndexExpression;  // an index worked out from an expression (fast_reference.cpp)

class FastReference {
 public:
  // What a use accepts of the record found; anything else is left to the text.
  enum class Use : uint8_t {
    kValue,        // read as a number: any type but STRING (an array's first element when plain)
    kValueOrText,  // the same, or a plain STRING read as its text
    kTarget,       // stored into: a numeric element, or a plain STRING, not read-only
    kCounter,      // a FOR counter: a plain INT or UINT
    kAny,          // a call's argument: any record, any element but a string's
  };

  // False when the text is not of a form this handles.
  bool Parse(const char *text, Use use);
  // The bytes its indices hold apart from its record: expressions and elements.
  size_t HeldBytes() const;

  // The record with its current element selected, as FindVariable would leave it; nullptr
  // when the text must decide (nothing has been changed then). Defined in vantor.h.
  inline Variable *Select(Vantor *vm);
  // Finds the record again, changing nothing; false when the text must decide.
  bool Find(Vantor *vm);
  // Select, for a reference known to be found at the current generation and scopes.
  inline Variable *SelectFound(Vantor *vm);

 private:
  Variable *SelectElement(Vantor *vm, Variable *v);
  // The member of the record selected, found in the record's own chain as the text finds it.
  Variable *SelectMember(Vantor *vm, Variable *record);
  struct Index {
    bool literal;
    int32_t value;
    char name[kMaxNameLength + 1];
    KeptRecord found;
    std::shared_ptr<IndexExpression> expression;  // set: an expression
    std::shared_ptr<FastReference> element;       // set: an element, "b[i]" in "a[b[i]]"
  };
  bool ParseIndex(const char *from, const char *to);
  bool IndexValue(Vantor *vm, const Index &x, int64_t *value);
  bool Eligible(const Variable *v, bool indexed) const;
  bool Acceptable(const Variable *v) const;  // what Find takes for the name

  char name_[kMaxNameLength + 1] = {};
  char member_[kMaxNameLength + 1] = {};  // empty: no member
  int8_t memberPlace_ = -1;               // where in its record the member was last found
  char memberSeen_[32] = {};              // and the name it has there
  Use use_ = Use::kValue;
  uint8_t indices_ = 0;
  Index index_[3] = {};
  // The record found, and what finding it rested on.
  KeptRecord found_;
  LookupKey key_;
  // The record at found_'s position in the call that last took it (0: none), accepted there.
  uint64_t acceptedIn_ = 0;
  Variable *accepted_ = nullptr;
};
