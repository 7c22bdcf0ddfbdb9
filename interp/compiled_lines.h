// Program lines compiled once they run a second time, where the line's work reduces to numbers
// and jumps: an assignment of an expression to a numeric variable or element, NEXT, and the
// conditions and partner lines of block IF, ELSE, WHILE and UNTIL. A compiled line does what its
// handler does with what its parse would give, through references found once (FastReference) and
// the expression's kept form; when a reference cannot be taken as found, the line runs from its
// text, with nothing changed before.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interp/expression_cache.h"
#include "interp/fast_reference.h"
#include "interp/statement.h"

class Vantor;

class CompiledLines {
 public:
  CompiledLines() = default;
  CompiledLines(const CompiledLines &) = delete;
  CompiledLines &operator=(const CompiledLines &) = delete;
  ~CompiledLines() { Clear(); }

  void Reset(uint32_t lineCount);
  void Clear();  // also whenever the kept expressions go
  // Compiles the line from its parse, when it is of a kind compiled here.
  void Compile(Vantor *vm, uint32_t line, const Statement *st);
  // True when the line ran compiled (with its error, if any, set); false when its text must run.
  bool Run(Vantor *vm, uint32_t line);

  // Bound: a pointer per program line, and compiled lines up to kMaxBytes (their records with
  // the texts of their expressions); lines beyond it run from their text.
  static constexpr size_t kMaxBytes = 2u << 20;

 private:
  enum class Kind : uint8_t { kAssign, kNext, kIf, kElse, kWhile, kUntil };
  struct Line {
    Kind kind;
    FastReference target;             // the variable assigned, or the counter
    ExpressionCache::Compiled *kept;  // the kept form of the value or condition, or nullptr
    std::string value;                // the value's or condition's text
    int32_t partner;                  // the line a block goes on at (the scan's, made once)
  };
  bool RunAssign(Vantor *vm, Line *l);
  bool RunNext(Vantor *vm, Line *l);
  static double Value(Vantor *vm, Line *l);
  bool RunBlock(Vantor *vm, Line *l);

  std::vector<Line *> lines_;
  size_t bytes_ = 0;
};
