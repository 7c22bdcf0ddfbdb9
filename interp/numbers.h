// Number conversions that give the same result in every build and never overflow: the
// language truncates toward zero and keeps low bits, it never traps.
#pragma once
#include <cstdint>

// Toward zero; NaN is 0 and values beyond the 64-bit range stop at its ends.
int64_t TruncToInt64(double x);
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

// The number as an argument text: an integer when it equals its 32-bit truncation, else with
// sixteen decimals.
void FormatNumberArgument(double x, char *buffer, int size);
