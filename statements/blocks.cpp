// Decisions and jumps: IF, ELSE, SELECT with its CASE branches, GOTO. Blocks find their
// partner lines by scanning the line table forward each time they run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "interp/vantor.h"

namespace {

// THEN and ELSE as they stand inside an IF line
constexpr TokenText kThen = OpcodeTokenText(OP_THEN);
constexpr TokenText kElse = OpcodeTokenText(OP_ELSE);

char *SkipBlanks(char *p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

}  // namespace

// A missing condition is an error, never the stale text of an earlier line's slot.
bool Vantor::Condition(Statement *st, bool *holds) {
  if (st->count == 0) return Error(E_ARG_COUNT), false;
  double value = Evaluate(st->args[0]);
  if (errorCode != 0) return false;
  *holds = value != 0.0;
  return true;
}

bool Vantor::SplitOneLineIf(const char *raw, std::string *condition, std::string *then,
                            std::string *otherwise) {
  const char *thenAt = strstr(raw, kThen.bytes);
  if (thenAt == nullptr) return false;
  const char *elseAt = strstr(thenAt + kTokenLength, kElse.bytes);
  condition->assign(raw, thenAt);
  const char *from = thenAt + kTokenLength;
  while (*from == ' ' || *from == '\t') ++from;
  if (elseAt == nullptr) {
    then->assign(from);
    otherwise->clear();
    return true;
  }
  then->assign(from, from < elseAt ? elseAt : from);
  from = elseAt + kTokenLength;
  while (*from == ' ' || *from == '\t') ++from;
  otherwise->assign(from);
  return true;
}

Statement *Vantor::RunTaken(Statement *st, const std::string &taken, CachedLine **kept) {
  if (taken.empty()) return st;
  // parsed from a copy: the statement's arguments may point into its text
  char line[1024];
  std::vector<char> longLine;
  char *text = line;
  if (taken.size() >= sizeof line) {
    longLine.resize(taken.size() + 1);
    text = longLine.data();
  }
  memcpy(text, taken.c_str(), taken.size() + 1);
  if (kept != nullptr && *kept != nullptr) {
    LineCache::Restore(*kept, st, text);
  } else {
    if (!ParseLine(st, text)) return nullptr;
    bool statementLine = static_cast<unsigned char>(text[0]) == kOpcodeToken;
    if (kept != nullptr && (statementLine || strchr(text, '=') != nullptr))
      *kept = LineCache::Make(st, text, !statementLine, &keptBudget);
  }
  errorCode = E_NONE;
  return (this->*HandlerOf(st->opcode))(st);
}

// IF condition THEN statement [ELSE statement]  /  IF condition ... [ELSE ...] ENDIF
Statement *Vantor::If(Statement *st) {
  const char *raw = st->rawText != nullptr ? st->rawText : "";
  std::string condition, then, otherwise;
  if (!SplitOneLineIf(raw, &condition, &then, &otherwise)) {
    bool holds;
    if (!Condition(st, &holds)) return nullptr;
    if (holds) return st;
    int32_t next = FalseBranchLine();
    if (next < 0) return Error(E_IF_WITHOUT_END);
    currentLine = static_cast<uint32_t>(next);
    return st;
  }
  // The taken statement is parsed into this record, which it overwrites.
  double value = Evaluate(condition.c_str());
  if (errorCode != 0) return nullptr;
  return RunTaken(st, value != 0.0 ? then : otherwise);
}

// The ELSE or ENDIF line where a block IF at the current line goes on when its condition is
// false; -1 when there is none.
int32_t Vantor::FalseBranchLine() const {
  int depth = 1;
  for (uint32_t i = currentLine + 1; i < lineCount; ++i) {
    int opcode = LineOpcode(i);
    // one-line IFs do not nest
    if (opcode == OP_IF && strstr(lines[i], kThen.bytes) == nullptr) ++depth;
    if (opcode == OP_END_IF) --depth;
    if (opcode == OP_ELSE && depth == 1) depth = 0;
    if (depth == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

// The ENDIF line of the block whose ELSE is the current line; -1 when there is none.
int32_t Vantor::EndIfLine() const {
  int depth = 1;
  for (uint32_t i = currentLine + 1; i < lineCount; ++i) {
    int opcode = LineOpcode(i);
    if (opcode == OP_IF && strstr(lines[i], kThen.bytes) == nullptr) ++depth;
    if (opcode == OP_END_IF && --depth == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

// ELSE   -- reached at the end of the true branch: on after the ENDIF
Statement *Vantor::Else(Statement *st) {
  int32_t end = EndIfLine();
  if (end < 0) return Error(E_ELSE_WITHOUT_END);
  currentLine = static_cast<uint32_t>(end);
  return st;
}

bool Vantor::IsBlockIf(const Statement *st) {
  return st->opcode == OP_IF &&
         (st->rawText == nullptr || strstr(st->rawText, kThen.bytes) == nullptr);
}

// SELECT expression   -- CASE value ... [DEFAULT ...] ENDSELECT
Statement *Vantor::Select(Statement *st) {
  if (st->count == 0) return Error(E_ARG_COUNT);
  int32_t end = FindBlockEnd(OP_SELECT, OP_END_SELECT);
  if (end < 0) return Error(E_SELECT_WITHOUT_END);
  if (!PushControl(end) || !PushControl(FRAME_SELECT)) return Error(E_CONTROL_STACK_FULL);
  double match = 0.0;
  int depth = 0;
  int32_t defaultLine = -1;
  for (uint32_t i = currentLine + 1; i < static_cast<uint32_t>(end); ++i) {
    int opcode = LineOpcode(i);
    if (opcode == OP_SELECT && match == 0.0) {
      ++depth;  // once a CASE matched, a SELECT starts the branch body like any statement
    } else if (opcode == OP_END_SELECT) {
      if (depth > 0) --depth;
    } else if (opcode == OP_CASE) {
      if (depth != 0 || match != 0.0) continue;
      // the SELECT expression is evaluated anew for every CASE tested
      char test[1024];
      const char *value = SkipBlanks(lines[i]) + 3;
      snprintf(test, sizeof test, "%s=%s", st->args[0], value);
      match = Evaluate(test);
      if (errorCode != 0) return nullptr;
    } else if (opcode == OP_DEFAULT) {
      if (depth == 0 && match == 0.0) defaultLine = static_cast<int32_t>(i);
    } else if (match != 0.0 && depth == 0) {
      currentLine = i - 1;  // the branch body starts here
      return st;
    }
  }
  if (match == 0.0 && defaultLine >= 0) currentLine = static_cast<uint32_t>(defaultLine);
  return st;
}

// CASE value / DEFAULT   -- reached at the end of a branch body: on after the ENDSELECT
Statement *Vantor::Case(Statement *st) {
  if (PopControl() != FRAME_SELECT) return Error(E_CASE_OUTSIDE_SELECT);
  currentLine = static_cast<uint32_t>(PopControl());
  return st;
}

// ENDSELECT
Statement *Vantor::EndSelect(Statement *st) {
  if (PopControl() != FRAME_SELECT) return Error(E_ENDSELECT_WITHOUT_SELECT);
  PopControl();
  return st;
}

// Argument 0, or for "$name" the text of the STRING variable name, bounded into name.
const char *Vantor::JumpTarget(Statement *st, char *name, int size) {
  const char *text = st->args[0];
  if (text[0] == '$') {
    Variable *v = FindVariable(text + 1, nullptr, true);
    if (v == nullptr) return Error(errorCode != E_NONE ? errorCode : E_UNDEFINED_NAME);
    if (v->type != T_STRING || v->data == nullptr) return Error(E_TYPE_MISMATCH);
    text = reinterpret_cast<const char *>(v->data);
  }
  size_t n = strnlen(text, kMaxNameLength);
  if (n > static_cast<size_t>(size) - 1) n = static_cast<size_t>(size) - 1;
  memcpy(name, text, n);
  name[n] = '\0';
  return name;
}

// GOTO label  /  GOTO $variable   (JUMP is the same)
Statement *Vantor::Goto(Statement *st) {
  if (st->count == 0) return Error(E_SYNTAX);
  char name[kMaxNameLength + 1];
  if (JumpTarget(st, name, sizeof name) == nullptr) return nullptr;
  Variable *label = FindVariable(name, nullptr, false);
  if (label == nullptr) return Error(E_LABEL_NOT_FOUND);
  if (label->type != T_LABEL_0) return Error(E_TYPE_MISMATCH);
  currentLine = static_cast<uint32_t>(label->capacity);
  // A jump out of a SELECT body ends the selection; other open blocks keep their frames.
  while (controlDepth >= 2 && controlStack[controlDepth - 1] == FRAME_SELECT) controlDepth -= 2;
  return st;
}
