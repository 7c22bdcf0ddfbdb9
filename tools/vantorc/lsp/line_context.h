// Where a place in a line stands among the line's statements and their arguments: what
// completion and signature help need of a line that is still being typed.
#pragma once
#include <cstddef>
#include <string>

// The statement a column lies in: a line's first statement, or the one after THEN or ELSE.
struct StatementPlace {
  size_t start;      // its first word
  int opcode;        // its keyword's, -1 for a label, an assignment or a call by name
  size_t arguments;  // where its arguments start (after the keyword, or the called name)
};
StatementPlace StatementAround(const std::string &line, size_t column);

// The innermost "NAME(" still open at column: the name and the argument the column is in.
struct OpenCall {
  bool found = false;
  std::string name;
  size_t nameStart = 0;
  int argument = 0;
};
OpenCall InnermostCall(const std::string &line, size_t from, size_t column);

// The statement argument (0-based) that column lies in: top-level commas counted.
int ArgumentIndex(const std::string &line, const StatementPlace &statement, size_t column);

// Whether column lies inside a string literal or a comment line.
bool InTextOrComment(const std::string &line, size_t column);

// The argument kind of a statement's argument, from its signature ("value" when unknown).
std::string KindOfArgument(int opcode, size_t index);
