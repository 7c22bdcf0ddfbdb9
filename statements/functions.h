// What the built-in function files share: limits and the length of a fetched text.
#pragma once
#include <cstddef>

#include "interp/vantor.h"

constexpr size_t kMaxTextResult = 65535;  // characters SYSTEM_STRING0 holds
constexpr int kMaxDecimals = 1100;        // past the last decimal digit any double has
constexpr size_t kConcatLimit = 32766;    // characters of the work text that CONCAT joins in

// The characters of a fetched text, never reading past the storage of the variable it lies in.
size_t TextLength(const ArgValue &v);

// The current date in a date picture of the system's kind (d, dd, ddd, dddd, M ... MMMM,
// y or yy (two digits), yyyy, g, 'quoted text'), with English names; false for a null picture.
bool FormatDatePicture(const char *picture, int year, int month, int day, int weekday, char *out,
                       size_t size);
