// The walk over a program's lines that finds where names are defined and used, and where
// statements, functions and constants stand. program_index.cpp resolves what it finds.
#pragma once
#include <string>
#include <vector>

#include "tools/vantorc/lsp/program_index.h"

enum class NameRole {
  kDefinition,  // DEFINE, CONST, FOR, a parameter, a label line, TYPE, a library DECLARE
  kAssignment,  // the target of an assignment: a definition only when nothing else defines it
  kUse,
  kJump,     // GOTO, JUMP
  kCall,     // CALL, a call by name, NAME(...)
  kHandler,  // a label argument of a window or dialog statement
  kDeclare,  // the routine a DECLARE gives parameters
  kMember,   // a DEFINE inside TYPE ... END TYPE
};

struct ScannedName {
  NameKind kind;
  NameRole role;
  Span place;
  std::string type;                     // variables and members: their type as written
  std::string dimensions;               // "[3, 4]"
  std::string origin;                   // variables: what made them
  std::string value;                    // CONST
  bool external = false;                // DECLARE of a library routine
  std::vector<std::string> parameters;  // DECLARE
  int lastLine = -1;                    // TYPE: its END TYPE
};

struct ProgramScan {
  std::vector<ScannedName> names;  // in program order
  std::vector<FixedWord> fixedWords;
};

ProgramScan ScanProgram(const std::vector<std::string> &lines);
