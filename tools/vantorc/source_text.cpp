// Scanning helpers shared by the compiler and the listing.
#include "tools/vantorc/source_text.h"

#include <cctype>

#include "interp/opcodes.h"

namespace {

// The lead byte is followed by two bytes counted from 0xE0: bits 4 to 8 of number, then its low
// four bits. For example, 37 gives lead, 0xE2, 0xE5. Numbers of 512 or more wrap around.
std::string Token(unsigned char lead, int number) {
  std::string t(1, static_cast<char>(lead));
  t += static_cast<char>(0xE0 + ((number >> 4) & 0x1F));
  t += static_cast<char>(0xE0 + (number & 15));
  return t;
}

// Walks text outside string literals, tracking parenthesis and bracket depth the way the
// engine's parser does: every parenthesis counts, brackets only outside quotes.
struct Depths {
  bool quoted = false;
  int parens = 0;
  int brackets = 0;

  // A quote toggles quoting. An unmatched closer drives a depth below zero, and from then on
  // nothing counts as top level.
  void Step(char c) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == '(') ++parens;
      if (c == ')') --parens;
      if (c == '[') ++brackets;
      if (c == ']') --brackets;
    }
  }
};

}  // namespace

std::string OpcodeToken(int opcode) { return Token(kOpcodeLead, opcode); }
std::string ConstantToken(int index) { return Token(kConstantLead, index); }

size_t SkipBlanks(const std::string &text, size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

size_t WordEnd(const std::string &text, size_t pos) {
  while (pos < text.size() && IsWordChar(text[pos])) ++pos;
  return pos;
}

// The match ignores case and is whole: both texts must end together, so "FORM" does not match
// "FOR".
bool SameWord(const std::string &a, const char *b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (toupper(static_cast<unsigned char>(a[i])) != toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && b[i] == '\0';
}

std::string TrimRight(const std::string &text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string Trim(const std::string &text) { return TrimRight(text.substr(SkipBlanks(text, 0))); }

size_t FindTopLevelWord(const std::string &text, const char *word, size_t pos) {
  Depths d;
  // The scan starts at 0 even when pos is later, so quotes and depths before pos still count.
  for (size_t i = 0; i < text.size(); ++i) {
    // Depth is taken before stepping, so a word is judged at the depth before its first character.
    // It must start at or after pos and must not continue a longer word.
    bool atTop = !d.quoted && d.parens == 0 && d.brackets == 0;
    d.Step(text[i]);
    if (i < pos || !atTop || !IsWordChar(text[i])) continue;
    if (i > 0 && IsWordChar(text[i - 1])) continue;
    size_t end = WordEnd(text, i);
    if (SameWord(text.substr(i, end - i), word)) return i;
  }
  return std::string::npos;
}

size_t FindTopLevel(const std::string &text, char c, size_t pos) {
  Depths d;
  for (size_t i = 0; i < text.size(); ++i) {
    bool atTop = !d.quoted && d.parens == 0 && d.brackets == 0;
    // The character is tested before Step, so a top-level "(" can itself be found.
    if (i >= pos && atTop && text[i] == c) return i;
    d.Step(text[i]);
  }
  return std::string::npos;
}

// (a, b) is split like a, b; (x + 1) * 2, y is left alone. IF and CASE keep their text whole.
bool HasEnclosingParentheses(const std::string &raw, int opcode) {
  size_t start = SkipBlanks(raw, 0);
  if (start >= raw.size() || raw[start] != '(' || opcode == OP_IF || opcode == OP_CASE) {
    return false;
  }
  int balance = 0;
  bool quoted = false;
  bool comma = false;
  // Only the text up to the first unquoted comma is read. A nonzero balance there means the first
  // "(" still wraps the comma; in "(x + 1) * 2, y" the balance is 0.
  for (size_t i = start; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ',') {
      comma = true;
      break;
    }
    if (c == '(') ++balance;
    if (c == ')') --balance;
  }
  // The text must also end in ")": "(a, b) + 1" keeps its parentheses.
  if (!comma || balance == 0) return false;
  size_t last = raw.find_last_not_of(" \t\r\n\v\f");
  return last != std::string::npos && raw[last] == ')';
}

std::vector<std::string> SplitArguments(const std::string &raw, int opcode) {
  std::vector<std::string> args;
  size_t start = SkipBlanks(raw, 0);
  if (start == raw.size()) return args;
  std::string text = raw.substr(start);
  int base = 0;
  // The outer parentheses are cut off, so base stays 0 and the commas inside now split.
  if (HasEnclosingParentheses(text, opcode)) {
    size_t last = text.find_last_not_of(" \t\r\n\v\f");
    text = text.substr(1, last - 1);
    text = text.substr(SkipBlanks(text, 0));
  }
  Depths d;
  std::string current;
  for (char c : text) {
    // Only a comma outside quotes, parentheses and brackets splits. "a," gives "a" and an empty
    // argument, and blank text gives none.
    if (c == ',' && !d.quoted && d.parens == base && d.brackets == 0) {
      args.push_back(current);
      current.clear();
      continue;
    }
    d.Step(c);
    current += c;
  }
  args.push_back(current);
  return args;
}

std::string CanonicalSeparators(const std::string &raw, int opcode) {
  // Here the enclosing parentheses stay in the text, so the separating commas lie at depth 1.
  int base = HasEnclosingParentheses(raw, opcode) ? 1 : 0;
  Depths d;
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    bool separator = c == ',' && !d.quoted && d.parens == base && d.brackets == 0;
    d.Step(c);
    out += c;
    // Blanks after each separating comma are skipped: "a,   b" becomes "a,b".
    if (separator) i = SkipBlanks(raw, i + 1) - 1;
  }
  return out;
}
