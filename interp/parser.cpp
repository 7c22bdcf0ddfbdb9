// The line parser: a program line into a Statement (opcode, argument texts and kinds).
#include <cstring>

#include "interp/vantor.h"

namespace {

constexpr int kMaxArgText = kArgSlotSize - 1;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool IsSplitOperator(char c) {
  return c != '\0' && strchr("-/*+<=>%&@^|~", c) != nullptr;
}
bool IsAssignOperator(char c) {
  return static_cast<unsigned char>(c) == kConstantToken ||
         (c != '\0' && strchr("*+-<>|&=~^/(@%", c) != nullptr);
}

char *SkipBlanks(char *p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// (a, b) is the argument list a, b; (x + 1) * 2, y is left alone. The parentheses become blanks.
char *StripEnclosingParentheses(char *raw, int opcode) {
  if (raw[0] != '(' || opcode == OP_IF || opcode == OP_CASE) return raw;
  char *comma = nullptr;
  int balance = 0;
  bool quoted = false;
  for (char *p = raw; *p != '\0'; ++p) {
    if (*p == '"') quoted = !quoted;
    if (quoted) continue;
    if (*p == ',') {
      comma = p;
      break;
    }
    if (*p == '(') ++balance;
    if (*p == ')') --balance;
  }
  if (comma == nullptr || balance == 0) return raw;
  char *last = raw + strlen(raw);
  while (last > raw && IsSpace(last[-1])) --last;
  if (last == raw || last[-1] != ')') return raw;
  raw[0] = ' ';
  last[-1] = ' ';
  return SkipBlanks(raw);
}

// Kind of an assignment's value text.
int32_t ValueKind(const char *v) {
  unsigned char first = static_cast<unsigned char>(v[0]);
  bool anyOperator = false;
  for (const char *p = v; *p != '\0'; ++p) anyOperator |= IsAssignOperator(*p);
  if (first == kConstantToken || first == '(') return KIND_EXPRESSION;
  if (first == '"') {
    const char *close = strchr(v + 1, '"');
    if (close == nullptr) return KIND_STRING;
    for (const char *p = close + 1; *p != '\0'; ++p) {
      if (IsAssignOperator(*p)) return *p == '+' ? KIND_EXPRESSION : KIND_STRING;
    }
    return KIND_STRING;
  }
  // a value that starts with "#" is the target of a pointer, a name as in a statement's
  // arguments (n = #p as ASSIGN n, #p), which would otherwise be refused as unclassified
  if (IsLetter(first) || first == kOpcodeToken || first == '#') {
    if (v[1] == '\0') return KIND_NAME;
    // an operator inside an index or inside the first quoted text does not make an expression
    const char *quote1 = strchr(v, '"');
    const char *quote2 = quote1 != nullptr ? strchr(quote1 + 1, '"') : nullptr;
    for (const char *p = v;;) {
      const char *op = p;
      while (*op != '\0' && !IsAssignOperator(*op)) ++op;
      if (*op == '\0') return KIND_NAME;
      const char *open = nullptr;
      for (const char *q = p; q < op; ++q) {
        if (*q == '[') open = q;
      }
      const char *close = open != nullptr ? strchr(open, ']') : nullptr;
      if (close != nullptr && close > op) {
        p = close + 1;
        continue;
      }
      if (quote2 != nullptr && quote1 < op && op < quote2) {
        p = quote2 + 1;
        continue;
      }
      return KIND_EXPRESSION;
    }
  }
  if (IsDigit(first) || first == '-' || first == '.') {
    return anyOperator ? KIND_EXPRESSION : KIND_NUMBER;
  }
  return anyOperator ? KIND_EXPRESSION : KIND_UNCLASSIFIED;
}

// Copies [from, to) into a slot, at most 255 characters.
void CopyArgument(char *slot, const char *from, const char *to) {
  size_t n = static_cast<size_t>(to - from);
  if (n > static_cast<size_t>(kMaxArgText)) n = kMaxArgText;
  memcpy(slot, from, n);
  slot[n] = '\0';
}

// The kind an argument takes from its first byte that tells one, if c is such a byte: a constant
// starts an expression, a name or function token a name, a digit or "." a number.
inline bool TellsKind(unsigned char u) {
  return u == kConstantToken || u == kOpcodeToken || IsLetter(u) || IsDigit(u) || u == '.';
}
inline int32_t KindStartedBy(unsigned char u) {
  return u == kConstantToken                ? KIND_EXPRESSION
         : u == kOpcodeToken || IsLetter(u) ? KIND_NAME
                                            : KIND_NUMBER;
}

// Arguments are split at commas outside quotes, brackets and parentheses; a text longer than
// its slot is cut at 255 characters, but is still scanned for its kind and its commas.
struct ArgumentScan {
  Statement *st;
  int slots;
  bool quoted = false;
  int brackets = 0;
  int parens = 0;
  int i = 0;  // the argument being read; at the end, how many were
  int length = 0;

  explicit ArgumentScan(Statement *statement) : st(statement), slots(statement->slots) {
    st->kinds[0] = KIND_UNCLASSIFIED;
  }

  // One byte of the arguments' text: written into its argument, which it may classify. False
  // when the scan ends at it: the line's end, or the argument after the last slot.
  [[gnu::always_inline]] inline bool Take(char c) {
    bool splits = c == ',' && !quoted && brackets == 0 && parens == 0;
    if (c == '\0' || splits) {
      st->args[i][length] = '\0';
    } else if (length < kMaxArgText) {
      st->args[i][length++] = c;
    }
    return Classify(c, splits);
  }

  [[gnu::always_inline]] inline bool Classify(char c, bool splits) {
    unsigned char u = static_cast<unsigned char>(c);
    int32_t &kind = st->kinds[i];
    if (!quoted && brackets == 0 && c == '(') {
      kind = KIND_EXPRESSION;
      ++parens;
    } else if (kind == KIND_UNCLASSIFIED && !quoted && TellsKind(u)) {
      kind = KindStartedBy(u);
    } else if (c == '\0') {
      ++i;
      return false;
    } else if (c == '"') {
      if (!quoted && kind == KIND_UNCLASSIFIED) kind = KIND_STRING;
      quoted = !quoted;
    } else if (c == '#') {
      if (!quoted && brackets == 0 && kind == KIND_UNCLASSIFIED) kind = KIND_NAME;
    } else if (c == '(' || c == ')') {
      if (!quoted) parens += c == '(' ? 1 : -1;
    } else if (splits) {
      if (++i == slots) return false;  // the 26th argument and the rest are ignored
      st->kinds[i] = KIND_UNCLASSIFIED;
      length = 0;
    } else if (IsSplitOperator(c)) {
      if (!quoted && brackets == 0) kind = KIND_EXPRESSION;
    } else if (c == '[' || c == ']') {
      if (!quoted) brackets += c == '[' ? 1 : -1;
    }
    return true;
  }
};

}  // namespace

bool Vantor::ParseLine(Statement *st, char *line) {
  st->resultKind = kResultNone;
  st->fileFlag = 0;
  if (static_cast<unsigned char>(line[0]) == kOpcodeToken) return ParseStatementLine(st, line);
  if (strchr(line, '=') != nullptr) return ParseAssignment(st, line);
  return ParseCallByName(st, line);
}

// A program line of the run: the parse kept from an earlier run when there is one. Only
// statement lines and assignments are kept, as their parse depends on their text alone.
bool Vantor::ParseProgramLine(Statement *st, uint32_t index) {
  char *line = lines[index];
  if (!useCaches || st->slots != kMaxArgs) return ParseLine(st, line);
  if (CachedLine *c = lineCache.At(index)) {
    LineCache::Restore(c, st, line);
    return true;
  }
  if (!lineCache.RunAgain(index)) return ParseLine(st, line);
  bool statementLine = static_cast<unsigned char>(line[0]) == kOpcodeToken;
  bool assignment = !statementLine && strchr(line, '=') != nullptr;
  if (!ParseLine(st, line)) return false;
  if ((statementLine || assignment) && lineCache.Keep(index, st, line, assignment) != nullptr)
    compiledLines.Compile(this, index, st);
  return true;
}

bool Vantor::ParseStatementLine(Statement *st, char *line) {
  int opcode = TokenOpcode(line);
  if (opcode < 0) {
    errorCode = E_SYNTAX;
    return false;
  }
  st->opcode = static_cast<uint16_t>(opcode);
  char *raw = SkipBlanks(line + kTokenLength);
  st->rawText = raw;
  st->count = 0;
  if (*raw == '\0') return true;
  raw = StripEnclosingParentheses(raw, opcode);
  st->rawText = raw;
  if (st->slots == 0) return true;
  ArgumentScan scan(st);
  for (const char *p = raw; scan.Take(*p); ++p) {
  }
  st->count = static_cast<uint16_t>(scan.i);
  if (scan.parens != 0) {
    errorCode = E_UNBALANCED;
    return false;
  }
  return true;
}

// target = value
bool Vantor::ParseAssignment(Statement *st, char *line) {
  if (st->slots < 2) {
    errorCode = E_SYNTAX;
    return false;
  }
  st->opcode = OP_ASSIGN;
  st->rawText = line;
  st->count = 2;
  char *equals = strchr(line, '=');
  char *value = SkipBlanks(equals + 1);
  char *valueEnd = value + strlen(value);
  while (valueEnd > value && IsBlank(valueEnd[-1])) --valueEnd;
  CopyArgument(st->args[1], value, valueEnd);
  char *target = SkipBlanks(line);
  char *targetEnd = equals;
  while (targetEnd > target && IsSpace(targetEnd[-1])) --targetEnd;
  CopyArgument(st->args[0], target, targetEnd);
  st->kinds[1] = ValueKind(st->args[1]);
  return true;
}

// Name args...  or  Name(args...): a call of a routine, rebuilt as a call statement line.
bool Vantor::ParseCallByName(Statement *st, char *line) {
  if (!ready) {
    errorCode = E_SYNTAX;
    return false;
  }
  char *p = SkipBlanks(line);
  char *wordEnd = p;
  while (*wordEnd != '\0' && strchr(" =(\"\t", *wordEnd) == nullptr) ++wordEnd;
  size_t wordLength = static_cast<size_t>(wordEnd - p);
  char word[kCallLineSize + 1];
  if (wordLength == 0 || wordLength > static_cast<size_t>(kCallLineSize) - 4) {
    errorCode = E_SYNTAX;
    return false;
  }
  memcpy(word, p, wordLength);
  word[wordLength] = '\0';
  LabelKind target = FindCallTarget(word);
  if (target == LabelKind::kNone) {
    errorCode = E_SYNTAX;
    return false;
  }

  char *built = st->callLine;
  TokenText token = OpcodeTokenText(target == LabelKind::kExternal ? OP_CALL_EXTERNAL : OP_CALL);
  memcpy(built, token.bytes, kTokenLength);
  memcpy(built + kTokenLength, word, wordLength + 1);
  // What follows the word; a quote that ends the word belongs to the first argument.
  char *rest = *wordEnd == '"' ? wordEnd : wordEnd + (*wordEnd != '\0');
  char *after = SkipBlanks(wordEnd);
  bool nothing = *after == '\0' || (*after == '(' && *SkipBlanks(after + 1) == ')');
  if (!nothing) {
    size_t used = 3 + wordLength;
    size_t restLength = strlen(rest);
    if (used + 1 + restLength > static_cast<size_t>(kCallLineSize) - 1) {
      errorCode = E_SYNTAX;  // longer than a call line can be
      return false;
    }
    built[used] = ',';
    memcpy(built + used + 1, rest, restLength + 1);
    if (*wordEnd == '(') {
      char *last = built + strlen(built);
      while (last > built + used && IsSpace(last[-1])) --last;
      if (last[-1] == ')') last[-1] = ' ';
    }
  }
  return ParseStatementLine(st, built);
}
