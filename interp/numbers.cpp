// Number conversions.
#include "interp/numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/statement.h"

int64_t TruncToInt64Edge(double x) {
  if (std::isnan(x)) return 0;
  // The literal rounds to 2^63, so any x at or above 2^63 stops at INT64_MAX, and the cast below
  // meets only values inside the range.
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(x);
}

bool BeyondInt64Text(double x, char *buffer, size_t size, bool single) {
  if (size == 0) return false;
  const char *word = std::isnan(x) ? "nan" : std::isinf(x) ? (x < 0 ? "-inf" : "inf") : nullptr;
  if (word != nullptr) {
    snprintf(buffer, size, "%s", word);
    return true;
  }
  // Finite values whose whole part fits in 64 bits get no text here and are left to integer
  // printing.
  if (x < 9223372036854775808.0 && x >= -9223372036854775808.0) return false;
  // the library's own shortest form: the same digits in every build, whatever its printf does
  float f = static_cast<float>(x);
  char *last = buffer + size - 1;
  // The FLOAT form is used only when x survives the round trip through float, so a FLOAT holding
  // 1e30 prints "1e+30" and not the double's longer digits.
  std::to_chars_result r = single && static_cast<double>(f) == x
                               ? std::to_chars(buffer, last, f, std::chars_format::scientific)
                               : std::to_chars(buffer, last, x, std::chars_format::scientific);
  // to_chars fails when the text does not fit before last; the buffer is then emptied.
  if (r.ec != std::errc()) {
    buffer[0] = '\0';
    return false;
  }
  *r.ptr = '\0';
  return true;
}

bool ParseNonFinite(const char *text, double *x) {
  if (strcmp(text, "inf") == 0) {
    *x = HUGE_VAL;
  } else if (strcmp(text, "-inf") == 0) {
    *x = -HUGE_VAL;
  } else if (strcmp(text, "nan") == 0) {
    *x = std::nan("");
  } else {
    return false;
  }
  return true;
}

// A number that no 64-bit integer holds as an argument text: its form, with a point so that the
// argument reader takes it as a floating number (1e+300 -> 1.0e+300).
static bool FormatBeyondInt64Argument(double x, char *buffer, int size) {
  char wide[40];
  // Two bytes are kept free for the ".0" put in before the "e" below.
  if (!BeyondInt64Text(x, wide, sizeof wide - 2)) return false;
  char *e = strchr(wide, 'e');
  if (e != nullptr && strchr(wide, '.') == nullptr) {
    memmove(e + 2, e, strlen(e) + 1);
    e[0] = '.';
    e[1] = '0';
  }
  snprintf(buffer, static_cast<size_t>(size), "%s", wide);
  return true;
}

int32_t ParseInt32(const char *text) {
  // With base 0, "0x80000000" reads as 2147483648 and is clamped to INT32_MAX.
  long long v = strtoll(text, nullptr, 0);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

uint32_t ParseUInt32(const char *text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  // "--5" and "+-5" give 0.
  if (*text == '-' || *text == '+') return 0;  // one sign only
  errno = 0;
  unsigned long long v = strtoull(text, nullptr, 0);
  if (errno == ERANGE || v > UINT32_MAX) return UINT32_MAX;
  // A minus sign wraps: "-1" gives 0u - 1 = 4294967295.
  return negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(v)) : static_cast<uint32_t>(v);
}

int64_t ParseInt64(const char *text) {
  return strtoll(text, nullptr, 10);
}

double ParseDouble(const char *text) {
  return strtod(text, nullptr);
}

// What "%d" writes, without the formatter: numbers passed to calls are mostly integers.
void FormatInt32(int32_t value, char *buffer, int size) {
  char digits[12];
  int n = 0;
  // The magnitude is taken in unsigned arithmetic, so INT32_MIN gives 2147483648 without overflow.
  uint32_t u = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (value < 0) digits[n++] = '-';
  int at = 0;
  while (n > 0 && at < size - 1) buffer[at++] = digits[--n];
  if (size > 0) buffer[at] = '\0';
}

void FormatNumberArgument(double x, char *buffer, int size) {
  if (FormatBeyondInt64Argument(x, buffer, size)) return;
  // 4294967296.0 truncates to 0 in 32 bits, so it is not written as an integer but as
  // "4294967296.0000000000000000".
  if (x == static_cast<double>(TruncToInt32(x))) {
    FormatInt32(TruncToInt32(x), buffer, size);
  } else {
    snprintf(buffer, static_cast<size_t>(size), "%.16f", x);
  }
}

bool HasDecimalExponent(const char *text) {
  // Hexadecimal digits include e, so "0x1E" and "&H1E" are not taken as exponent forms.
  if (text[0] == '&' || strpbrk(text, "xX") != nullptr) return false;
  return strpbrk(text, "eE") != nullptr;
}

void WriteNumberArgument(Statement *st, int index, double x) {
  int32_t whole = TruncToInt32(x);
  // An integer argument also fills the integer and its kind, so a later read needs no parse of the
  // text.
  if (x == static_cast<double>(whole)) {  // (what FormatNumberArgument writes for it)
    FormatInt32(whole, st->args[index], kArgSlotSize);
    st->integers[index] = whole;
    st->kinds[index] = KIND_INTEGER;
  } else {
    FormatNumberArgument(x, st->args[index], kArgSlotSize);
    st->kinds[index] = KIND_NUMBER;
  }
}
