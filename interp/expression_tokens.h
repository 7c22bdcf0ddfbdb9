// How the text of an expression is read, token by token: the group taken next, operators,
// number literals, the tokens of constants and functions, names, and the placeholders that
// stand for evaluated groups. The evaluator and the compiled forms of expressions both read
// through these, so that they read every text alike.
#pragma once
#include <cstdint>
#include <cstring>

#include "interp/tokens.h"

namespace evaluator {

// Placeholder codes written over an evaluated group, each followed by a 1-based index: a
// number, a quoted text, a name, and an empty argument list.
enum : char { PH_NUMBER = 4, PH_STRING = 5, PH_NAME = 6, PH_EMPTY = 7 };
constexpr int kPlaceholderLength = 2;

inline bool IsPlaceholder(unsigned char c) {
  return c >= PH_NUMBER && c <= PH_EMPTY;
}
inline bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
inline bool EndsName(unsigned char c) {
  return c == '\0' || c == ')' || IsPlaceholder(c) || strchr("+-*/&|^=~<>,%", c) != nullptr;
}

// The "(" of the group taken next: the last one outside quotes and brackets (parentheses in
// brackets belong to an index, which the reference resolves itself); nullptr when none is left.
char *InnermostGroup(char *text);

// Blanks the group from its "(" to its ")"; its placeholders are then written from open on.
inline void BlankGroup(char *open, const char *close) {
  memset(open, ' ', static_cast<size_t>(close - open + 1));
}
inline void WritePlaceholder(char *at, char code, int index) {
  at[0] = code;
  at[1] = static_cast<char>(index);
}
// The 1-based index after the placeholder at p.
inline int PlaceholderIndex(const char *p) {
  return static_cast<unsigned char>(p[1]);
}

// The operator at p, its length in *length; -1 when p holds none.
int ReadOperator(const char *p, int *length);

// A number literal at *p ("&" and hex digits after one more byte, "0x" and hex digits, or a
// decimal number), read and *p moved past it; false, *p unchanged, when none starts there.
bool ReadNumber(char **p, double *number);

// A name, or a function token with what follows it, read from its first byte to the first byte
// at bracket depth 0 outside quotes that ends a name.
struct NameSpan {
  char *start;
  char *end;   // past the name, blanks before next left out
  char *next;  // the byte that ended it
  // Nothing passed was a quote, a "(", a token, or a "." inside brackets (a record's member
  // as an index): what a compiled form leaves to the text.
  bool plain;
};
// False for a function token cut short by the end of the text.
bool ReadName(char *p, NameSpan *name);

}  // namespace evaluator
