// Program lines compiled once they run a second time, where the line's work reduces to numbers
// and jumps: an assignment of an expression, a number or a variable to a numeric variable or
// element (or of an expression to a text), NEXT, the
// conditions and partner lines of block IF, ELSE, WHILE and UNTIL, and the condition of a
// one-line IF with the two statements it chooses between. A compiled line does what its
// handler does with what its parse would give, through references found once (FastReference) and
// the expression's kept form; when a reference cannot be taken as found, the line runs from its
// text, with nothing changed before.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interp/expression_cache.h"
#include "interp/fast_reference.h"
#include "interp/kept_budget.h"
#include "interp/line_cache.h"
#include "interp/statement.h"

class Vantor;

class CompiledLines {
 public:
  explicit CompiledLines(KeptBudget *budget) : budget_(budget) {}
  CompiledLines(const CompiledLines &) = delete;
  CompiledLines &operator=(const CompiledLines &) = delete;
  ~CompiledLines() { Clear(); }

  void Reset(uint32_t lineCount);
  void Clear();  // also whenever the kept expressions go
  // Compiles the line from its parse, when it is of a kind compiled here.
  void Compile(Vantor *vm, uint32_t line, const Statement *st);
  // How a line ran: from its text (nothing done here), compiled, or compiled with its handler's
  // failure (as a handler returning nothing: the run stops there, its error set, if any).
  enum class Outcome : uint8_t { kText, kDone, kStopped };
  // st is the record the run loop parses lines into: a one-line IF parses the statement it
  // takes into it, as its handler does.
  Outcome Run(Vantor *vm, uint32_t line, Statement *st);

  // Bound: what it holds is taken from the kept forms' budget: a slot of 4 bytes per program
  // line, made when the first line is compiled, and each compiled line's record with what it
  // holds (texts, references, the kept parses of the statements a one-line IF takes); a line
  // that finds the budget spent runs from its text.
  size_t Bytes() const;

 private:
  enum class Kind : uint8_t { kAssign, kNext, kIf, kElse, kWhile, kUntil, kIfThen, kReturn };
  struct Line {
    Kind kind;
    FastReference target;  // the variable assigned, or the counter
    int32_t valueKind;     // an assignment's value: KIND_EXPRESSION, _NUMBER or _NAME
    FastReference source;  // a KIND_NAME value
    // What storing a KIND_NUMBER value wrote into an element of a numeric type, and the type:
    // the same text into the same type writes the same bytes.
    int32_t literalType;
    uint8_t literal[8];
    ExpressionCache::Compiled *kept;  // the kept form of the value or condition, or nullptr
    std::string value;                // the value's or condition's text
    int32_t partner;                  // the line a block goes on at (the scan's, made once)
    std::string then, otherwise;      // a one-line IF's statements (after THEN, after ELSE)
    // Their kept parses, made before they first run (freed with the line).
    CachedLine *thenParse = nullptr, *otherwiseParse = nullptr;
  };
  // The line's kind and what it rests on, from its parse; false for a line not compiled here.
  static bool Describe(Vantor *vm, const Statement *st, Line *l);
  static bool DescribeAssign(const Statement *st, Line *l);
  static Outcome RunAssign(Vantor *vm, Line *l);
  static Outcome StoreGivenValue(Vantor *vm, Line *l, Variable *v, uint8_t *to);
  static Outcome StoreNumberLiteral(Vantor *vm, Line *l, const Variable *v, uint8_t *to);
  static Outcome RunNext(Vantor *vm, Line *l);
  static double Value(Vantor *vm, Line *l);
  static Outcome RunBlock(Vantor *vm, Line *l);
  static Outcome RunIfThen(Vantor *vm, Line *l, Statement *st);
  static Outcome RunReturn(Vantor *vm, Line *l, Statement *st);

  static size_t SizeOf(const Line &l);
  bool MakeSlots();

  KeptBudget *budget_;
  uint32_t lineCount_ = 0;     // lines of the program
  uint32_t *slots_ = nullptr;  // per line, its entry in lines_ (0: none)
  uint32_t count_ = 0;         // lines slots_ holds: 0 until a line is compiled
  std::vector<Line *> lines_;  // (entry 0 is none)
  size_t bytes_ = 0;           // all but the kept parses of taken statements
};
