// What the debugger shows of a stopped program and changes in it: expressions evaluated with
// the program's own evaluator, assignments run as the program runs them, variables read
// through their records. Results are JSON texts for the adapter.
#pragma once
#include <cstdint>
#include <string>

class Vantor;

namespace debug_values {

// text as a JSON string, quotes included.
std::string Json(const std::string &text);

struct Result {
  bool ok = false;
  std::string value;   // as PRINT writes it; a text in quotes
  std::string type;    // the type's name
  bool truth = false;  // a number other than 0
  std::string error;   // "Error N: words" when not ok
};

// Any expression of the language, in the innermost scope; a routine it calls runs.
Result Evaluate(Vantor *vm, const std::string &expression);
// target = value, as the program would run it; then the target's new value.
Result Assign(Vantor *vm, const std::string &target, const std::string &value);

// {"variables":[...]} of a scope: "locals" or "globals" of the call level, or "windows".
std::string ScopeVariables(Vantor *vm, size_t level, const std::string &scope);
// {"variables":[...]} of the parts start.. of the variable at path (a name, then [i] for an
// element by its place in storage and .member for a record's member) in the call level's scope.
std::string Children(Vantor *vm, size_t level, const std::string &path, uint32_t start,
                     uint32_t count);
// The items of the windows scope whose parent is the given window (0: the top-level ones).
std::string WindowItems(uintptr_t parent);
// "Error 7: out of range -- an index ... dimension"
std::string DescribeError(int code);

}  // namespace debug_values
