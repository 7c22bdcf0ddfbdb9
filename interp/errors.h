// Run-time error codes, generated from the one table in error_list.h.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interp/error_list.h"

enum ErrorCode : uint8_t {
  E_NONE = 0,
#define VANTOR_ERR_ENUM(code, name, words, meaning, causes) E_##name = code,
  VANTOR_ERRORS(VANTOR_ERR_ENUM)
#undef VANTOR_ERR_ENUM
  // not an error: END ran inside an expression, and the run ends without a report
  E_ENDED = 255,
};

// "E_SYNTAX" for 1, or nullptr for a number that is not an error code.
const char *ErrorName(int code);
// "syntax" for 1: the words that name the error for a programmer; nullptr as above.
const char *ErrorWords(int code);
// What the error means, in a sentence without its full stop; nullptr as above.
const char *ErrorMeaning(int code);
// The mistakes that usually give it, without a full stop; nullptr as above.
const char *ErrorCauses(int code);
// The codes in the table's order: the code at index, or 0 past the end.
int ErrorCodeAt(size_t index);
