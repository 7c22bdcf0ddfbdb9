// Statement keywords: the opcode names of the engine's catalogue (without OP_, case-insensitive,
// underscores optional) plus a few two-word spellings BASIC programmers expect.
#pragma once
#include <cstddef>
#include <string>

struct KeywordMatch {
  int opcode;  // -1: the line is no statement (assignment, label, call by name)
  size_t end;  // just after the keyword
};

// The statement keyword that starts line at pos. A keyword followed by "=", or directly by
// ":", "[" or ".", names a variable or label instead.
KeywordMatch MatchStatementKeyword(const std::string &line, size_t pos);

struct KeywordAlias {
  const char *first;
  const char *second;  // nullptr for one-word aliases
  int opcode;
};

// The aliases, for the listing of keywords in the language reference.
const KeywordAlias *KeywordAliases(size_t *count);

// The language reference's tables of keywords and constant names, in Markdown, generated from
// the opcode catalogue and the constant table.
std::string KeywordReference();
