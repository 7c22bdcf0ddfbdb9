// What the language server knows of one program: the compiler's errors and warnings, every
// name the program defines (labels and routines, variables, record types) with the places it is
// defined and used, and where statements, functions and constants stand.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/vantorc/compiler.h"

// A place in the program: a 0-based line and the columns [start, end) of its characters.
// The lines are in Windows-1252, one byte a character, so columns are the editor's columns.
struct Span {
  int line = 0;
  int start = 0;
  int end = 0;
};

enum class NameKind { kLabel, kVariable, kRecordType };

struct RecordMember {
  std::string name;
  std::string type;
  std::string dimensions;  // "[3]" for an array member, else ""
  Span place;
};

struct ProgramName {
  NameKind kind = NameKind::kVariable;
  std::string name;               // as first written
  std::vector<Span> definitions;  // in program order
  std::vector<Span> uses;         // every occurrence, definitions included, in program order
  // variables, as the first definition gives them
  std::string type;        // "INT", "Point"; "" when an assignment made it
  std::string dimensions;  // "[3, 4]" for an array
  std::string origin;      // what made it: "DEFINE", "CONST", "FOR", "parameter of Greet", ...
  std::string value;       // CONST: the value as written
  // labels
  bool routine = false;  // declared, called, or a library routine
  bool handler = false;  // the handler of a window or dialog
  bool external = false;
  int declareLine = -1;                 // the DECLARE that gives its parameters
  std::vector<std::string> parameters;  // "who:STRING", as written
  // labels: the routine's last line (before the next label); record types: END TYPE's line
  int lastLine = -1;
  std::vector<RecordMember> members;  // record types
};

// A word that is no name of the program: a statement keyword (at the start of a statement or
// before "(" as a function), or a constant.
struct FixedWord {
  enum Kind { kStatement, kFunction, kConstant, kWindowsName } kind;
  Span place;
  int number;  // opcode, constant entry, or index into WindowsNames
};

struct ProgramIndex {
  std::vector<std::string> lines;  // Windows-1252, without line ends, as EditorLines has them
  std::vector<CompileError> errors;
  std::vector<CompileError> warnings;
  std::vector<ProgramName> names;
  std::vector<FixedWord> fixedWords;  // in program order
  // upper-case name -> index into names
  std::map<std::string, size_t> labels, variables, types;

  struct Occurrence {
    Span place;
    size_t name;
  };
  std::vector<Occurrence> occurrences;  // every name's uses, in program order

  // By name, without regard to case; nullptr when the program has none.
  const ProgramName *Find(NameKind kind, const std::string &name) const;
  // What stands at (line, column), the column inside the word or just after it.
  const Occurrence *OccurrenceAt(int line, int column) const;
  const FixedWord *FixedWordAt(int line, int column) const;
};

ProgramIndex IndexProgram(const std::string &source);

// Upper case, the form names compare in.
std::string FoldedName(const std::string &name);
