// Number conversions that give the same result in every build and never overflow: the
// language truncates toward zero and keeps low bits, it never traps.
#pragma once
#include <cstddef>
#include <cstdint>

// Toward zero; NaN is 0 and values beyond the 64-bit range stop at its ends. Inline for the
// common case, which the run's hot paths meet.
int64_t TruncToInt64Edge(double x);  // NaN and the far ends
inline int64_t TruncToInt64(double x) {
  return x > -9e18 && x < 9e18 ? static_cast<int64_t>(x) : TruncToInt64Edge(x);
}
// The low 32 bits of TruncToInt64.
inline int32_t TruncToInt32(double x) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(TruncToInt64(x))));
}

// Integer texts with automatic base ("0x" hexadecimal, leading "0" octal, else decimal);
// parsing stops at the first character that does not belong.
int32_t ParseInt32(const char *text);    // saturates at the signed 32-bit ends
uint32_t ParseUInt32(const char *text);  // saturates at the top; a minus sign wraps
int64_t ParseInt64(const char *text);    // decimal, saturates at the 64-bit ends
double ParseDouble(const char *text);
// A decimal literal written with an exponent (1e3, 2.5E-1), not a hexadecimal one.
bool HasDecimalExponent(const char *text);

// A number that no signed 64-bit integer shows, as one text in every build: "nan", "inf",
// "-inf", or, for a finite value whose whole part lies outside the 64-bit range, the shortest
// exponent form that reads back as the same double ("1e+300", "-9.223372036854776e+18"), or
// with single, as the same FLOAT when x is one ("1e+30" for a FLOAT holding 1e30). False, with
// nothing written, for every other value. 32 bytes hold every such text.
bool BeyondInt64Text(double x, char *buffer, size_t size, bool single = false);
// "inf", "-inf" and "nan" as numbers; false for any other text.
bool ParseNonFinite(const char *text, double *x);

// The number as an argument text: an integer when it equals its 32-bit truncation, a number
// that no 64-bit integer holds in its exponent form with a point ("1.0e+300") or as "inf",
// "-inf", "nan", else with sixteen decimals.
void FormatNumberArgument(double x, char *buffer, int size);
// What "%d" writes, cut to the buffer.
void FormatInt32(int32_t value, char *buffer, int size);
