// String functions that turn values into texts and texts into values, and the sizes of things.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "interp/numbers.h"
#include "interp/vantor.h"
#include "statements/functions.h"

namespace {

// The byte size of a file without moving its position; 0 when the stream cannot seek.
int32_t StreamLength(FILE *f) {
  long at = ftell(f);
  if (at < 0 || fseek(f, 0, SEEK_END) != 0) return 0;
  long end = ftell(f);
  fseek(f, at, SEEK_SET);
  return end < 0 ? 0 : static_cast<int32_t>(end);
}

}  // namespace

// LEN(value) -> INT: characters of a text, bytes of a file, a memory block or a variable.
Statement *Vantor::Len(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, WANT_ANY) == nullptr) return nullptr;
  Variable *var = v.variable;
  switch (v.type) {
    case T_STRING: return IntResult(st, static_cast<int32_t>(TextLength(v)));
    case T_MEMORY: return IntResult(st, var != nullptr ? var->capacity : 0);  // declared size
    case T_FILE:
    case T_BFILE: {
      // only a stream that is still open: a variable may share one that was closed elsewhere
      bool standard = var != nullptr && var->builtin && v.object != 0;
      if (!standard && !IsOpenStream(v.object)) return Error(E_FILE_NOT_OPEN);
      return IntResult(st, StreamLength(reinterpret_cast<FILE *>(v.object)));
    }
    case T_USER_0: {
      const Variable *head = reinterpret_cast<const Variable *>(v.object);
      return IntResult(st, head != nullptr ? static_cast<int32_t>(RecordSize(head)) : 0);
    }
    default:
      if (var == nullptr) var = FindVariable(st->args[0], nullptr, false);
      if (var == nullptr) return nullptr;
      return IntResult(st, static_cast<int32_t>(TypeWidth(var->type) * var->count));
  }
}

// ASC(text) -> INT: the first byte, 0 for the empty text
Statement *Vantor::Asc(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, T_STRING) == nullptr) return nullptr;
  return IntResult(st, TextLength(v) > 0 ? static_cast<uint8_t>(v.text[0]) : 0);
}

// CHR(code) -> STRING of one character (the low 8 bits); code 0 gives the empty text
Statement *Vantor::Chr(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  char c = static_cast<char>(v.int32 & 0xFF);
  return StringResult(st, &c, c != 0 ? 1 : 0);
}

// VAL(text) -> DOUBLE. Decimal numbers only ([blanks][sign]digits[.digits][e[sign]digits]):
// the C libraries of the builds disagree on hexadecimal and on "inf", so we read the decimal
// prefix ourselves and let the library convert only that. No number gives 0.
Statement *Vantor::Val(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, T_STRING) == nullptr) return nullptr;
  std::string s(v.text != nullptr ? v.text : "", TextLength(v));
  const char *p = s.c_str();
  while (*p != '\0' && strchr(" \t\n\v\f\r", *p) != nullptr) ++p;
  const char *start = p;
  auto digits = [&p] {
    const char *from = p;
    while (*p >= '0' && *p <= '9') ++p;
    return p - from;
  };
  if (*p == '+' || *p == '-') ++p;
  auto whole = digits();
  auto fraction = 0;
  if (*p == '.') {
    ++p;
    fraction = static_cast<int>(digits());
  }
  if (whole == 0 && fraction == 0) return DoubleResult(st, 0.0);
  const char *end = p;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    if (digits() > 0) end = p;
  }
  return DoubleResult(st, ParseDouble(std::string(start, end).c_str()));
}

// STR(number) -> STRING with a leading blank: integral values in full, others with
// DECIMAL_PREC decimals; a FLOAT or DOUBLE that no 64-bit integer holds as " 1e+300", " inf",
// " -inf" or " nan".
Statement *Vantor::Str(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  // A double has at most 309 whole digits and 1074 decimals; more decimals would only be zeros,
  // so the precision stops there and the text always fits.
  char text[kMaxDecimals + 320];
  char wide[32];
  bool floating = v.type == T_FLOAT || v.type == T_DOUBLE;
  if (floating && BeyondInt64Text(v.float64, wide, sizeof wide, IsFloatVariable(v))) {
    snprintf(text, sizeof text, " %s", wide);
  } else if (v.float64 != static_cast<double>(v.int32)) {
    int decimals = decimalPrecision < kMaxDecimals ? decimalPrecision : kMaxDecimals;
    snprintf(text, sizeof text, " %.*f", decimals, v.float64);
  } else {
    text[0] = ' ';
    FormatInt32(v.int32, text + 1, sizeof text - 1);
  }
  return StringResult(st, text, strlen(text));
}

// n copies of a character, n limited to the result's 65535 characters
static Statement *Repeat(Vantor *vm, Statement *st, int32_t n, char c) {
  if (n <= 0 || c == '\0') return vm->StringResult(st, "", 0);
  size_t count = static_cast<size_t>(n) < kMaxTextResult ? static_cast<size_t>(n) : kMaxTextResult;
  return vm->StringResult(st, std::string(count, c).data(), count);
}

// STRING(n, character) -> STRING: the character is a text's first byte or a number's low byte
Statement *Vantor::String(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  ArgValue n, c;
  if (FetchArg(&n, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  if (FetchArg(&c, st, 1, WANT_ANY) == nullptr) return nullptr;
  char ch;
  switch (c.type) {
    case T_STRING: ch = TextLength(c) > 0 ? c.text[0] : '\0'; break;
    case T_CHAR:
    case T_INT:
    case T_FLOAT:
    case T_DOUBLE: ch = static_cast<char>(c.int32 & 0xFF); break;
    default: return Error(E_TYPE_MISMATCH);
  }
  return Repeat(this, st, n.int32, ch);
}

// SPACE(n) -> STRING of n blanks
Statement *Vantor::Space(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue n;
  if (FetchArg(&n, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  return Repeat(this, st, n.int32, ' ');
}

// HEX(number) -> STRING: the 64-bit view in upper-case hexadecimal, no leading zeros
Statement *Vantor::Hex(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  char text[17];
  int at = 16;
  uint64_t u = static_cast<uint64_t>(v.int64);
  do {
    text[--at] = "0123456789ABCDEF"[u & 15];
    u >>= 4;
  } while (u != 0);
  return StringResult(st, text + at, static_cast<size_t>(16 - at));
}
