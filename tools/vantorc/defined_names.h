// The names a statement line gives to the program's own things: variables and members (DEFINE),
// routines and their parameters (DECLARE), record types (TYPE) and labels.
#pragma once
#include <string>
#include <vector>

struct NamePlace {
  size_t offset;  // in the source line
  std::string name;
};

// The names that the statement of opcode, its arguments from at in line, defines.
std::vector<NamePlace> DefinedNames(const std::string &line, size_t at, int opcode);
