// Compiled forms of numeric expressions, kept by their text: the groups in the order the
// evaluator takes them (innermost and rightmost parentheses first), each a flat list of
// operands and operators resolved once, so that an evaluation copies and scans no text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Vantor;
struct Variable;

// Only what is certain from the text is compiled: numbers, constant tokens, variable names
// (whose indices hold no calls), operators, unary minus and parentheses, every group with an
// operator or a single number, no commas, strings, calls or named constants, and nothing that
// would be an error of the text. A name that turns out to hold a string sends the evaluation
// back to the text, once and for good; what it resolved before that (lookups of names and of
// indices without calls) happens again the same way, so nothing a program sees changes.
class ExpressionCache {
 public:
  ExpressionCache() = default;
  ExpressionCache(const ExpressionCache &) = delete;
  ExpressionCache &operator=(const ExpressionCache &) = delete;
  ~ExpressionCache() { Clear(); }

  // True when the text was evaluated here (value in *value, or the error set); false when the
  // evaluator must take the text.
  bool Evaluate(Vantor *vm, const char *text, double *value);
  void Clear();

  // Bound: expressions kept; texts beyond it are evaluated from their text.
  static constexpr size_t kMaxEntries = 16384;

 private:
  enum class OperandKind : uint8_t { kNumber, kConstant, kName, kGroup };
  struct Operand {
    OperandKind kind;
    bool negate;
    bool plain;          // a name without index, member or "#"
    uint16_t index;      // constant table entry, or the group whose result this is
    uint32_t name;       // offset of the name text in names
    double number;
    // The record a plain name was found to be, and what that finding rests on.
    Variable *found;
    uint64_t generation;
    Variable *scope;
    Variable *mainScope;
  };
  struct Group {
    uint16_t first;      // first operand
    uint8_t operands;
    uint8_t operators;
    uint8_t ops[14];
  };
  struct Compiled {
    std::string text;
    bool usable = false;  // compiled, and not yet found to need the text
    std::vector<Group> groups;
    std::vector<Operand> operands;
    std::string names;    // the name texts, each ended by a zero
  };

  static bool Compile(Compiled *c);
  bool Run(Vantor *vm, Compiled *c, double *value, bool *needsText);
  static Variable *Resolve(Vantor *vm, const Compiled *c, Operand *o);

  std::unordered_map<std::string_view, Compiled *> entries_;
};
