// Number conversions.
#include "interp/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int64_t TruncToInt64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(x);
}

int32_t ParseInt32(const char *text) {
  long long v = strtoll(text, nullptr, 0);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

uint32_t ParseUInt32(const char *text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (*text == '-' || *text == '+') return 0;  // one sign only
  errno = 0;
  unsigned long long v = strtoull(text, nullptr, 0);
  if (errno == ERANGE || v > UINT32_MAX) return UINT32_MAX;
  return negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(v)) : static_cast<uint32_t>(v);
}

int64_t ParseInt64(const char *text) { return strtoll(text, nullptr, 10); }

double ParseDouble(const char *text) { return strtod(text, nullptr); }

// What "%d" writes, without the formatter: numbers passed to calls are mostly integers.
static void FormatInt32(int32_t value, char *buffer, int size) {
  char digits[12];
  int n = 0;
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
  if (x == static_cast<double>(TruncToInt32(x))) {
    FormatInt32(TruncToInt32(x), buffer, size);
  } else {
    snprintf(buffer, static_cast<size_t>(size), "%.16f", x);
  }
}
