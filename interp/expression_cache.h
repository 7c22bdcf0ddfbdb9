// Compiled forms of numeric expressions, kept by their text: the groups in the order the
// evaluator takes them (innermost and rightmost parentheses first), each a flat list of
// operands and operators resolved once, so that an evaluation copies and scans no text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interp/evaluator_ops.h"
#include "interp/fast_reference.h"
#include "interp/kept_budget.h"
#include "interp/statement.h"

class Vantor;
struct Variable;

// Only what is certain from the text is compiled: numbers, constant tokens, variable names
// (whose indices hold no calls), operators, unary minus and parentheses, and calls of the
// built-in functions that give a number from their arguments alone (SQRT, LEN, INSTR, ...)
// with numbers, names or quoted texts as arguments; no string operands, routine calls or named
// constants, and nothing that would be an error of the text. A name that turns out to hold a
// string sends the evaluation back to the text, once and for good; what ran before that
// (lookups of names and of indices without calls, and those functions, which store the same
// results again) happens again the same way, so nothing a program sees changes.
class ExpressionCache {
 public:
  explicit ExpressionCache(KeptBudget *budget) : budget_(budget) {}
  ExpressionCache(const ExpressionCache &) = delete;
  ExpressionCache &operator=(const ExpressionCache &) = delete;
  ~ExpressionCache() { Clear(); }

  struct Compiled;
  // True when the text was evaluated here (value in *value, or the error set); false when the
  // evaluator must take the text.
  bool Evaluate(Vantor *vm, const char *text, double *value);
  // The kept form of a text, made now when it may be kept; nullptr when it is not. A statement
  // compiled once holds it and evaluates through it without finding the text again.
  Compiled *Lookup(Vantor *vm, const char *text);
  bool Evaluate(Vantor *vm, Compiled *c, double *value);
  // True when the lowered steps gave the value (with no error); false when the text's way must
  // be taken, which does again whatever the steps did.
  static bool RunLowered(Vantor *vm, Compiled *c, double *value);
  static bool Lowered(const Compiled *c) { return c != nullptr && c->lowered && c->usable; }
  void Clear();

  // Bound: what the kept expressions take, counted as the bytes of their parts, is taken from
  // the kept forms' budget; once it is spent, new texts are evaluated from their text. Only
  // expressions of lines that run a second time are kept.
  size_t Bytes() const { return bytes_; }

 private:
  enum class OperandKind : uint8_t { kNumber, kConstant, kName, kGroup, kCall, kString, kRoutine };
  struct Operand {
    OperandKind kind;
    bool negate;
    bool plain;      // a name without index, member or "#"
    bool resolved;   // a name next to an operator: its value is taken, else its text
    bool text;       // a call of a function that gives a text
    bool compared;   // one of the two texts a part compares
    uint16_t index;  // constant table entry; the group whose result this is; the call's
                     // opcode (its arguments are the group before it)
    uint32_t name;   // offset of the name or quoted text in names
    double number;
    // The record a plain name was found to be, and what that finding rests on.
    KeptRecord found;
    LookupKey key;
  };
  struct Group {
    uint16_t first;  // first operand
    uint8_t operands;
    uint8_t operators;
    uint8_t ops[14];  // commas separate the arguments of a call
    uint8_t results;  // 1, or the arguments of a call (0 for an empty list)
    uint16_t firstResult;
    // The last operand of the comma-separated part that starts at operand i.
    int PartEnd(int i) const {
      while (i < operators && ops[i] != evaluator::COMMA) ++i;
      return i;
    }
  };
  // One result of a group: a number, or (as a call's argument) a name or a quoted text.
  enum class ResultKind : uint8_t { kNumber, kText };
  struct Result {
    double number;
    const char *text;  // the name or quoted text, nullptr for a number
    bool string;       // a quoted text
    bool negate;       // a name written with "-"
  };

 public:
  // The lowered form: straight steps over a row of numbered values (one per operand), taken
  // in the order Run takes the same work. It covers numbers, constants, groups, numeric names
  // and elements found through FastReference, operators, and the calls of the mathematical
  // functions; a step that meets anything else hands the whole evaluation back to Run, which
  // does again, the same way, what the steps had done.
  struct Step {
    // An operator step is kApply + 2 * its family + 1 when its right operand is the step's
    // number: the families are +, -, *, /, % and the rest.
    enum Code : uint8_t {
      kNumber,
      kConstant,
      kMath,
      kMathName,
      kName,
      kNegate,
      kRoutine,
      kCheckNumber,
      kText,
      kFunction,
      kJoin,
      kCompareTexts,
      kApply
    };
    Code code;
    uint8_t op;      // kApply: the operator
    uint16_t to;     // the value written
    uint16_t a, b;   // kMath, kApply: values read; kName, kMathName: the reference (b)
    uint16_t index;  // kConstant: table entry; kMath, kMathName: the function's opcode;
                     // kRoutine, kFunction: its first argument in routineArguments (b: their
                     // count); kJoin: the first of the last group's places (b: their count);
                     // kCompareTexts: the texts at a and b compared by op
    uint32_t name;   // kRoutine: its name in names; kText: the quoted text in names;
                     // kFunction: its opcode
    double number;   // kNumber, and the right operand of an operator that holds it
    double (*function)(double);  // kMath, kMathName
  };
  // An argument of a routine or function called: a value, a name passed as its text, or a
  // quoted text.
  struct RoutineArgument {
    bool text;
    bool quoted;        // a quoted text (in names), not a name
    bool negate;        // a name written with "-"
    bool placed;        // the text a function gave, at the place value (a number when it gave one)
    uint16_t value;     // the place of a value
    uint32_t name;      // a name in names
    int16_t reference;  // a name's entry in argumentReferences, or -1
  };
  static constexpr size_t kMaxValues = 64;
  static constexpr uint16_t kNoPlace = 0xFFFF;

  struct Compiled {
    std::string text;
    bool usable = false;  // compiled, and not yet found to need the text
    bool calls = false;   // it calls functions
    // It calls routines: only the lowered steps or the text may run it, as a routine must run
    // once; the lowered steps never hand it back to the text once one has run.
    bool routines = false;
    // Its last group joins texts with "+" (quoted texts, texts of functions, STRING variables):
    // only the lowered steps or the text may run it.
    bool joins = false;
    // A part compares two texts (a quoted text or a function's with another, or a name): only
    // the lowered steps or the text may run it.
    bool compares = false;
    std::vector<Group> groups;
    std::vector<Operand> operands;
    std::string names;  // the name and quoted texts, each ended by a zero
    std::vector<ResultKind> results;
    bool lowered = false;
    std::vector<Step> steps;
    std::vector<FastReference> references;
    std::vector<RoutineArgument> routineArguments;
    // Names passed to calls, selected when the call fetches them (not all found at once: one
    // that the text must find leaves the others compiled).
    std::vector<FastReference> argumentReferences;
    std::vector<uint16_t> mathFunctions;  // opcodes whose handler must still be MathFunction
    std::vector<uint16_t> functions;      // opcodes that must still be of functions we call
    uint16_t lastNumber = kNoPlace;       // the last number the evaluator would have stored
    uint16_t value = 0;                   // where the lowered steps leave the expression's value
    // What every reference was last found at: while it holds, none is looked up again.
    LookupKey key;
    bool found = false;
    // The texts places hold during a run, kept with their room for the next run while no run
    // is under way (a routine may run this form again while it runs).
    struct Texts {
      std::vector<std::string> text;
      std::vector<uint8_t> isText;
    };
    std::unique_ptr<Texts> spareTexts;
    size_t spareBytes = 0;  // the most they held, taken from the kept forms' budget
    uint8_t spareRuns = 0;  // runs since that was last looked at
  };
  // Keeps the texts a run of c made, with their room, for its next run.
  void KeepSpare(Compiled *c, std::unique_ptr<Compiled::Texts> *texts);

 private:
  // Reading a text into its groups (expression_compile.cpp), lowering the groups into steps
  // (expression_lower.cpp), and running the steps (expression_run.cpp).
  struct Compilation;
  struct Lowering;
  struct LoweredRun;
  static bool Compile(Vantor *vm, Compiled *c);
  static bool Lower(Compiled *c);

  // What a part of an evaluation leaves: go on; stop, with the value or the error set; or hand
  // the evaluation to the text.
  enum class Outcome : uint8_t { kNext, kDone, kText };
  bool Run(Vantor *vm, Compiled *c, double *value, bool *needsText);
  Outcome RunGroup(Vantor *vm, Compiled *c, const Group &g, Result *results, double *value);
  bool OperandValue(Vantor *vm, const Compiled *c, const Operand &o, const Result *results,
                    double *number, double *value);
  static bool PartResults(Vantor *vm, const Compiled *c, const Group &g, double *values,
                          Result *out);
  static bool CallFunction(Vantor *vm, Statement *st, uint16_t opcode, const Result *args,
                           int count, double *value);
  static Variable *Resolve(Vantor *vm, const Compiled *c, Operand *o);

  static size_t SizeOf(const Compiled *c);

  KeptBudget *budget_;

  std::unordered_map<std::string_view, Compiled *> entries_;
  size_t bytes_ = 0;
  Statement *callStatement_ = nullptr;  // the record calls are made with
};
