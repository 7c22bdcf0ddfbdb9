// Run-time error codes, generated from the one table in error_list.h.
#pragma once
#include <cstdint>

#include "interp/error_list.h"

enum ErrorCode : uint8_t {
  E_NONE = 0,
#define VANTOR_ERR_ENUM(code, name) E_##name = code,
  VANTOR_ERRORS(VANTOR_ERR_ENUM)
#undef VANTOR_ERR_ENUM
};

// "E_SYNTAX" for 1, or nullptr for a number that is not an error code.
const char *ErrorName(int code);
