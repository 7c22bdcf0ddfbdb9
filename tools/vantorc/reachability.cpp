// Statements no path reaches. A label may be jumped to and a block's continuation or end is
// reached through its opener, so either ends an unreached stretch; a one-line IF never starts one.
#include "tools/vantorc/reachability.h"

#include <cctype>

#include "interp/opcodes.h"
#include "tools/vantorc/keywords.h"
#include "tools/vantorc/source_text.h"

namespace {

// Only these four opcodes end straight-line flow. Everything after them is unreached until a label
// or block continuation.
bool EndsFlow(int opcode) {
  return opcode == OP_END || opcode == OP_GOTO || opcode == OP_JUMP || opcode == OP_RETURN;
}

// These lines are reached through the block's opener, so each one ends an unreached stretch.
bool ContinuesBlock(int opcode) {
  switch (opcode) {
    case OP_ELSE:
    case OP_END_IF:
    case OP_CASE:
    case OP_DEFAULT:
    case OP_END_SELECT:
    case OP_WEND:
    case OP_NEXT:
    case OP_UNTIL:
      return true;
    default:
      return false;
  }
}

// A LABEL or SUB statement counts, as does a line with no statement keyword whose first word is
// directly followed by ':', as in "Start:".
bool IsLabel(const std::string &line, size_t at, int opcode) {
  if (opcode == OP_LABEL || opcode == OP_SUB) return true;
  size_t end = WordEnd(line, at);
  return opcode < 0 && end > at && end < line.size() && line[end] == ':';
}

// DECLARE [library, ]Name(...): the routine's name in upper case.
std::string DeclaredRoutine(const std::string &raw) {
  // With two or more arguments the first is the library and the second the routine. Only the
  // routine's first word is kept, upper-cased to match the keys of unreachedDeclares: "lib,
  // Greet(x)" gives "GREET".
  std::vector<std::string> args = SplitArguments(raw, OP_DECLARE);
  if (args.empty()) return "";
  std::string routine = args.size() >= 2 ? args[1] : args[0];
  size_t start = SkipBlanks(routine, 0);
  std::string name = routine.substr(start, WordEnd(routine, start) - start);
  for (char &c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string Keyword(int opcode) {
  const char *name = OpcodeName(opcode);
  return name != nullptr ? name : "";
}

}  // namespace

Reachability CheckReachability(const std::vector<std::string> &lines) {
  Reachability r;
  // warned limits the plain warning to the first statement of each unreached stretch.
  int endedAt = 0;  // the line that ended the flow, 0 while lines are reached
  int endedBy = -1;
  bool warned = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string &line = lines[i];
    int number = static_cast<int>(i + 1);
    size_t at = SkipBlanks(line, 0);
    // Blank lines and lines starting with ' or ; neither end nor continue a stretch.
    if (at == line.size() || line[at] == '\'' || line[at] == ';') continue;
    int opcode = MatchStatementKeyword(line, at).opcode;
    if (IsLabel(line, at, opcode) || ContinuesBlock(opcode)) {
      endedAt = 0;
      continue;
    }
    if (endedAt != 0) {
      std::string after = " after " + Keyword(endedBy) + " on line " + std::to_string(endedAt) +
                          ", with no label between";
      // Every unreached DECLARE is warned and recorded, even after the stretch has already been
      // warned. Warnings are placed at the 1-based column of the statement's first character.
      if (opcode == OP_DECLARE) {
        std::string routine = DeclaredRoutine(line.substr(MatchStatementKeyword(line, at).end));
        r.warnings.push_back({number, static_cast<int>(at + 1),
                              "this DECLARE never runs: it stands" + after +
                                  "; a DECLARE must run before the first call, so put it there"});
        if (!routine.empty()) r.unreachedDeclares.emplace(routine, number);
      } else if (!warned) {
        r.warnings.push_back(
            {number, static_cast<int>(at + 1), "statement not reached: it stands" + after});
      }
      // Setting warned after a DECLARE also suppresses the plain warning for the statements that
      // follow it in the same stretch.
      warned = true;
      continue;
    }
    // Only a reached line can end the flow, because unreached lines continue above this check. An
    // END inside a stretch therefore does not move endedAt.
    if (EndsFlow(opcode)) {
      endedAt = number;
      endedBy = opcode;
      warned = false;
    }
  }
  return r;
}
