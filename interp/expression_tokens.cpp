// The readers of an expression's tokens (see expression_tokens.h).
#include "interp/expression_tokens.h"

#include <cstdlib>

#include "interp/evaluator_ops.h"

namespace evaluator {

char *InnermostGroup(char *text) {
  char *open = nullptr;
  bool quoted = false;
  int brackets = 0;
  for (char *p = text; *p != '\0'; ++p) {
    // A quote toggles the state before the skip, so quoted brackets and parentheses are never
    // counted.
    if (*p == '"') quoted = !quoted;
    if (quoted) continue;
    if (*p == '[') ++brackets;
    // A stray "]" with no open bracket leaves the count at zero, so later parentheses still count.
    if (*p == ']' && brackets > 0) --brackets;
    // Each later "(" at depth 0 replaces the earlier one; in "(a+(b))" the result is the "("
    // before b, whose group holds no other.
    if (*p == '(' && brackets == 0) open = p;
  }
  return open;
}

int ReadOperator(const char *p, int *length) {
  *length = 2;
  // Two-byte operators are tested first, so "<=" is not read as "<" and then "=", nor "||" as two
  // ORs.
  if (p[0] == '<' && p[1] == '=') return LE;
  if (p[0] == '<' && p[1] == '>') return NE;
  if (p[0] == '>' && p[1] == '=') return GE;
  if (p[0] == '|' && p[1] == '|') return XOR;
  *length = 1;
  switch (p[0]) {
    case '^':
      return POW;
    case '*':
      return MUL;
    case '/':
      return DIV;
    case '%':
      return MOD;
    case '+':
      return ADD;
    case '-':
      return SUB;
    case '=':
      return EQ;
    // "~" and "<>" both give NE.
    case '~':
      return NE;
    case '<':
      return LT;
    case '>':
      return GT;
    case '&':
      return AND;
    case '|':
      return OR;
    case ',':
      return COMMA;
    default:
      return -1;
  }
}

bool ReadNumber(char **p, double *number) {
  const char *s = *p;
  unsigned char c = static_cast<unsigned char>(s[0]);
  if (c == '&' && s[1] != '\0') {
    *number = static_cast<double>(strtoull(s + 2, p, 16));
  } else if (c == '0' && (s[1] == 'x' || s[1] == 'X')) {
    *number = static_cast<double>(strtoull(s + 2, p, 16));
  } else if (IsDigit(c) || c == '.') {
    *number = strtod(s, p);
  } else {
    return false;
  }
  return true;
}

bool ReadName(char *p, NameSpan *name) {
  name->start = p;
  // A leading function token is stepped over as a whole, so it alone does not clear plain.
  if (static_cast<unsigned char>(*p) == kOpcodeToken) {
    if (p[1] == '\0' || p[2] == '\0') return false;
    p += kTokenLength;
  }
  name->plain = true;
  int depth = 0;
  bool quoted = false;
  for (; *p != '\0'; ++p) {
    unsigned char d = static_cast<unsigned char>(*p);
    if (d == '"') quoted = !quoted;
    // This runs before the quoted skip, so a quote or token anywhere clears plain.
    if (d == '"' || d == '(' || d == kConstantToken || d == kOpcodeToken) name->plain = false;
    if (quoted) continue;
    if (d == '[') ++depth;
    if (d == ']' && depth > 0) --depth;
    if (d == '.' && depth > 0) name->plain = false;
    // In "a[x+1]+b" the first "+" is inside brackets, so the name ends at the second.
    if (depth == 0 && EndsName(d)) break;
  }
  name->next = p;
  char *end = p;
  while (end > name->start && (end[-1] == ' ' || end[-1] == '\t')) --end;
  name->end = end;
  return true;
}

}  // namespace evaluator
