// A text in a chain of number operators: the engine works out `IF n > 0 & name = "Ann"` as one
// chain of numbers, meets the text and stops the line with error 1; the comparison of texts
// wants parentheses, `IF n > 0 & (name = "Ann")`.
#pragma once
#include <string>

// Where, in text from `from` up to `to`, a string literal or a call of a function that gives a
// text stands with "&" or "|" between the same parentheses and commas: the position of the
// text, or std::string::npos when there is none.
size_t TextAmongNumbers(const std::string &text, size_t from, size_t to);
