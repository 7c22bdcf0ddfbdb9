// Scanning helpers for source and image text: words, tokens, string literals, and the argument
// splitting the engine's line parser applies.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

constexpr unsigned char kOpcodeLead = 0xFF;
constexpr unsigned char kConstantLead = 0xFE;
constexpr size_t kArgumentLimit = 255;  // characters of one argument slot
constexpr size_t kArgumentSlots = 25;

inline bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string OpcodeToken(int opcode);
std::string ConstantToken(int index);

size_t SkipBlanks(const std::string &text, size_t pos);
// The end of the word that starts at pos (pos itself when no word starts there).
size_t WordEnd(const std::string &text, size_t pos);
bool SameWord(const std::string &a, const char *b);  // case-insensitive
std::string TrimRight(const std::string &text);
std::string Trim(const std::string &text);

// The position of the word (case-insensitive, whole word) outside string literals, parentheses
// and brackets, searched from pos; npos when absent.
size_t FindTopLevelWord(const std::string &text, const char *word, size_t pos = 0);
// The position of c outside string literals, parentheses and brackets; npos when absent.
size_t FindTopLevel(const std::string &text, char c, size_t pos = 0);

// The argument texts the engine's line parser makes of a statement's raw argument text
// (enclosing parentheses dropped, split at top-level commas), all of them, without the limit of
// 25 slots.
std::vector<std::string> SplitArguments(const std::string &raw, int opcode);
// Whether the parser drops the raw text's enclosing parentheses: then its separators lie at
// parenthesis depth 1.
bool HasEnclosingParentheses(const std::string &raw, int opcode);
// Drops the blanks after the commas that separate a statement's arguments.
std::string CanonicalSeparators(const std::string &raw, int opcode);
