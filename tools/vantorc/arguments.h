// Argument text from source to image form: keywords before "(" become opcode tokens, constant
// names and CONSTANT(n) become constant tokens, and the commas of argument lists written in
// parentheses after a name lose the blanks that follow them. String literals stay untouched.
#pragma once
#include <cstddef>
#include <string>

struct TextError {
  size_t offset;  // into the text handed over
  std::string message;
};

// With namesAsWritten a word before "(" stays as written: a routine DECLARE names (and the
// library's exported name after "|") is not the statement of the same spelling.
bool TranslateArguments(const std::string &text, std::string *out, TextError *error,
                        bool namesAsWritten = false);
