// USING: numbers and texts formatted under a picture. Each numeric field of the picture becomes
// a C format ("%-0*.*f", "%.*d", ...) applied to the next value.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "interp/numbers.h"
#include "interp/vantor.h"
#include "statements/functions.h"

namespace {

// The numeric field being collected from the picture.
struct Field {
  int whole = 0;     // "#" before the point
  int decimals = 0;  // "#" after the point
  bool point = false, separators = false, left = false, zeros = false;
  bool Pending() const { return whole != 0 || decimals != 0; }
};

// Appends at most what still fits into the result.
void Append(std::string *out, const char *text, size_t length) {
  size_t room = kMaxTextResult - out->size();
  out->append(text, length < room ? length : room);
}

// The whole text a format gives, however long.
template <typename... Values>
std::string Printed(const char *format, Values... values) {
  int n = snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) snprintf(&text[0], text.size() + 1, format, values...);
  return text;
}

// One value under its field's format. A FLOAT or DOUBLE that no 64-bit integer holds fills
// the field with its form (1e+300, inf, -inf, nan), in either kind of field.
std::string FormatField(const Field &f, const ArgValue &v) {
  char wide[32];
  bool floating = v.type == T_FLOAT || v.type == T_DOUBLE;
  if (floating && BeyondInt64Text(v.float64, wide, sizeof wide, IsFloatVariable(v))) {
    int width = f.point ? f.whole + f.decimals + 1 : f.whole;
    return Printed(f.left ? "%-*s" : "%*s", width, wide);
  }
  std::string format = "%";
  if (f.left) format += "-";
  if (f.zeros) format += f.point ? "0" : ".";  // integers: the precision pads with zeros
  if (f.point) {
    int width = f.whole + f.decimals + 1;
    format += "*.*f";
    return Printed(format.c_str(), width, f.decimals, v.float64);
  }
  // Integers: the 32-bit view when it holds the whole value, else the 64-bit one.
  if (v.type == T_UINT64) return Printed((format + "*" PRIu64).c_str(), f.whole, v.int64);
  if (v.type == T_INT64 || v.int64 != static_cast<int64_t>(v.int32)) {
    return Printed((format + "*" PRId64).c_str(), f.whole, v.int64);
  }
  return Printed((format + "*d").c_str(), f.whole, v.int32);
}

// A "," in front of every third digit left of the point (or of the end, trailing blanks
// skipped); the field's first character is never looked at.
void InsertSeparators(std::string *text) {
  size_t at = text->find('.');
  if (at == std::string::npos) at = text->size();
  while (at > 0 && strchr(" \t\n\v\f\r", (*text)[at - 1]) != nullptr) --at;
  int digits = 0;
  for (size_t i = at; i-- > 1;) {
    char c = (*text)[i];
    if (c < '0' || c > '9') break;
    char before = (*text)[i - 1];
    if (++digits % 3 == 0 && before >= '0' && before <= '9') text->insert(i, 1, ',');
  }
}

}  // namespace

// USING(picture, value, ...) -> STRING. "#" digit positions, "." decimals, "," thousands
// separators, "-" left-justified, "0" leading zeros, "&" a text value; other characters are
// copied. The result is cut at the 65535 characters SYSTEM_STRING0 holds.
Statement *Vantor::Using(Statement *st) {
  if (st->count < 2) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, T_STRING) == nullptr) return nullptr;
  std::string picture(v.text != nullptr ? v.text : "", TextLength(v));
  std::string out;
  Field field;
  int next = 1;
  auto writeField = [&]() -> bool {
    if (!field.Pending()) return true;
    ArgValue value;
    if (FetchArg(&value, st, next, WANT_NUMBER) == nullptr) return false;
    std::string text = FormatField(field, value);
    if (field.separators) InsertSeparators(&text);
    Append(&out, text.data(), text.size());
    field = Field();
    ++next;
    return true;
  };
  for (char c : picture) {
    switch (c) {
      case '#': ++(field.point ? field.decimals : field.whole); break;
      case ',': field.separators = true; break;
      case '-': field.left = true; break;
      case '.': field.point = true; break;
      case '0': field.zeros = true; break;
      case '&':
        if (!writeField()) return nullptr;
        if (FetchArg(&v, st, next, T_STRING) == nullptr) return nullptr;
        Append(&out, v.text != nullptr ? v.text : "", TextLength(v));
        ++next;
        break;
      default:
        if (!writeField()) return nullptr;
        Append(&out, &c, 1);
    }
  }
  if (!writeField()) return nullptr;
  return StringResult(st, out.data(), out.size());
}
