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

bool TranslateArguments(const std::string &text, std::string *out, TextError *error);
