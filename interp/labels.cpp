// Labels, collected before the run, and the control stack that blocks and calls share.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "interp/vantor.h"

namespace {

constexpr int kLabelNameSize = 38;  // a "Name:" label uses at most 37 characters

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The name at text: blanks skipped, ending at a blank, tab or "(".
void CopyLabelName(char *name, int size, const char *text) {
  while (IsBlank(*text)) ++text;
  snprintf(name, static_cast<size_t>(size), "%.*s", static_cast<int>(strcspn(text, " \t(")), text);
}

// The label a program line defines, into name; false for a line that defines none. A "Name:"
// line is emptied so that the run loop passes over it.
bool LabelOfLine(char *line, char *name, int size) {
  if (static_cast<unsigned char>(line[0]) == kOpcodeToken) {
    int opcode = TokenOpcode(line);
    if (opcode != OP_LABEL && opcode != OP_SUB) return false;
    CopyLabelName(name, size, line + kTokenLength);
    return true;
  }
  size_t word = strcspn(line, " \t(");
  if (line[word] == '\0') {
    const char *colon = strchr(line, ':');
    if (colon == nullptr) return false;
    word = static_cast<size_t>(colon - line) + 1;
  }
  if ((word == 5 && strncasecmp(line, "label", 5) == 0) ||
      (word == 3 && strncasecmp(line, "sub", 3) == 0)) {
    CopyLabelName(name, size, line + word);
    return true;
  }
  if (word < 2 || line[word - 1] != ':') return false;
  // "s=a:b" or s="a:b" is an assignment whose first word happens to end at a colon.
  if (memchr(line, '=', word) != nullptr || memchr(line, '"', word) != nullptr) return false;
  snprintf(name, static_cast<size_t>(size), "%.*s", static_cast<int>(word - 1), line);
  line[0] = '\0';
  return true;
}

}  // namespace

// Every label exists before the first line runs, so that jumps and calls may go forward.
bool Vantor::DefineLabels() {
  for (uint32_t i = 0; i < lineCount; ++i) {
    char name[kLabelNameSize];
    if (LabelOfLine(lines[i], name, sizeof name) && !DefineLabel(name, i)) {
      currentLine = i + 1;  // as the run loop leaves it after a failed line: the report names i
      return false;
    }
  }
  return true;
}

// A label of the global chain at line; an existing label stays as it is.
bool Vantor::DefineLabel(const char *name, uint32_t line) {
  if (name[0] == '\0') return Error(E_SYNTAX), false;
  Variable *v = FindVariable(name, nullptr, false);
  if (v != nullptr) return v->type == T_LABEL_0 ? true : (Error(E_SYNTAX), false);
  errorCode = E_NONE;
  v = CreateVariable(name, T_LABEL_0, 0, MainScope());
  if (v == nullptr) return false;
  v->capacity = static_cast<int32_t>(line);
  return true;
}

// LABEL name  /  SUB name[(parameters)]   -- the label pre-pass has made it; nothing to do
Statement *Vantor::Label(Statement *st) {
  if (st->count != 1) return Error(E_SYNTAX);
  char name[kArgSlotSize];
  CopyLabelName(name, sizeof name, st->rawText);
  return DefineLabel(name, currentLine) ? st : nullptr;
}

bool Vantor::PushControl(int32_t value) {
  if (controlStack == nullptr || controlDepth >= kControlStackSize) return false;
  controlStack[controlDepth++] = value;
  return true;
}

int32_t Vantor::PopControl() {
  if (controlStack == nullptr || controlDepth <= 0) return 0;
  return controlStack[--controlDepth];
}

// The opcode of a statement line; -1 for assignments, labels, calls by name and emptied lines.
int Vantor::LineOpcode(uint32_t index) const {
  const char *p = lines[index];
  while (IsBlank(*p)) ++p;
  return static_cast<unsigned char>(*p) == kOpcodeToken ? TokenOpcode(p) : -1;
}

// The line that closes the block opened at currentLine: open adds a level, close ends one. The
// line table does not change during a run, so the answer is kept with the line's parse.
int32_t Vantor::FindBlockEnd(int open, int close) {
  CachedLine *kept = useCaches ? lineCache.At(currentLine) : nullptr;
  if (kept != nullptr && kept->partnerOpen == open) return kept->partner;
  int32_t end = -1;
  int depth = 1;
  for (uint32_t i = currentLine + 1; i < lineCount && end < 0; ++i) {
    int opcode = LineOpcode(i);
    if (opcode == open) ++depth;
    if (opcode == close && --depth == 0) end = static_cast<int32_t>(i);
  }
  if (kept != nullptr && kept->partnerOpen < 0) {
    kept->partnerOpen = open;
    kept->partner = end;
  }
  return end;
}
