// String functions that cut, join, search and change texts, and the result helpers that every
// built-in function uses to hand its value back.
#include <cstring>
#include <string>
#include <string_view>

#include "interp/vantor.h"
#include "statements/functions.h"

// A text result always lands at the start of SYSTEM_STRING0, however a program last indexed
// it, and never holds more than its 65535 characters.
Statement *Vantor::StringResult(Statement *st, const char *text, size_t length) {
  Variable *s = resultString;
  s->data = s->base;
  s->capacity = s->dimensions[0];
  size_t room = s->count > 0 ? s->count - 1 : 0;
  if (length > room) length = room;
  if (length > 0) memmove(s->data, text, length);  // the text may already lie in SYSTEM_STRING0
  s->data[length] = '\0';
  st->resultKind = T_STRING;
  return st;
}

Statement *Vantor::IntResult(Statement *st, int32_t value) {
  memcpy(resultInt->data, &value, sizeof value);
  st->resultKind = T_INT;
  return st;
}

Statement *Vantor::FloatResult(Statement *st, float value) {
  memcpy(resultFloat->data, &value, sizeof value);
  st->resultKind = T_FLOAT;
  return st;
}

Statement *Vantor::DoubleResult(Statement *st, double value) {
  memcpy(resultDouble->data, &value, sizeof value);
  st->resultKind = T_DOUBLE;
  return st;
}

size_t TextLength(const ArgValue &v) {
  if (v.text == nullptr) return 0;
  const Variable *var = v.variable;
  if (var != nullptr && var->count > 0 && var->base != nullptr && v.element >= var->base) {
    size_t room = var->base + var->count - v.element;  // a character element has no terminator
    return strnlen(v.text, room);
  }
  return strnlen(v.text, kMaxTextResult);
}

// MID(text, start [, length]) -> STRING
Statement *Vantor::Mid(Statement *st) {
  if (st->count != 2 && st->count != 3) return Error(E_ARG_COUNT);
  ArgValue text, start, length;
  if (FetchArg(&text, st, 0, T_STRING) == nullptr) return nullptr;
  std::string s(text.text != nullptr ? text.text : "", TextLength(text));
  if (FetchArg(&start, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  int64_t n = static_cast<int64_t>(s.size());
  if (st->count == 3) {
    if (FetchArg(&length, st, 2, WANT_NUMBER) == nullptr) return nullptr;
    n = length.int32;
  }
  int64_t from = static_cast<int64_t>(start.int32) - 1;
  if (n < 0 || from < 0) return Error(E_NEGATIVE_SIZE);
  int64_t size = static_cast<int64_t>(s.size());
  if (from > size) from = size;
  if (n > size - from) n = size - from;
  return StringResult(st, s.data() + from, static_cast<size_t>(n));
}

// LEFT(text, n) and RIGHT(text, n) -> STRING
static Statement *Side(Vantor *vm, Statement *st, bool right) {
  if (st->count != 2) return vm->Error(E_ARG_COUNT);
  ArgValue text, count;
  if (vm->FetchArg(&text, st, 0, T_STRING) == nullptr) return nullptr;
  std::string s(text.text != nullptr ? text.text : "", TextLength(text));
  if (vm->FetchArg(&count, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  if (count.int32 < 0) return vm->Error(E_NEGATIVE_SIZE);
  size_t n = static_cast<size_t>(count.int32) < s.size() ? static_cast<size_t>(count.int32) : s.size();
  return vm->StringResult(st, s.data() + (right ? s.size() - n : 0), n);
}

Statement *Vantor::Left(Statement *st) { return Side(this, st, false); }
Statement *Vantor::Right(Statement *st) { return Side(this, st, true); }

// CONCAT(text, ...) -> STRING: totals beyond the work text are cut.
Statement *Vantor::Concat(Statement *st) {
  if (st->count < 1) return Error(E_ARG_COUNT);
  std::string joined;
  for (int i = 0; i < st->count; ++i) {
    ArgValue v;
    if (FetchArg(&v, st, i, T_STRING) == nullptr) return nullptr;
    joined.append(v.text != nullptr ? v.text : "", TextLength(v));
    if (joined.size() > kConcatLimit) joined.resize(kConcatLimit);
  }
  return StringResult(st, joined.data(), joined.size());
}

// INSTR([start,] text, search) -> INT: the 1-based position of the first match, 0 for none.
Statement *Vantor::InStr(Statement *st) {
  if (st->count != 2 && st->count != 3) return Error(E_ARG_COUNT);
  int first = st->count - 2;
  int64_t start = 1;
  ArgValue v;
  if (first == 1) {
    if (FetchArg(&v, st, 0, WANT_NUMBER) == nullptr) return nullptr;
    if (v.int32 > 1) start = v.int32;
  }
  if (FetchArg(&v, st, first, T_STRING) == nullptr) return nullptr;
  // (a copy: fetching the next argument may write where this text lies)
  std::string text(v.text != nullptr ? v.text : "", TextLength(v));
  if (FetchArg(&v, st, first + 1, T_STRING) == nullptr) return nullptr;
  std::string_view search(v.text != nullptr ? v.text : "", TextLength(v));
  if (start - 1 >= static_cast<int64_t>(text.size())) return IntResult(st, 0);
  size_t at = text.find(search, static_cast<size_t>(start - 1));
  return IntResult(st, at == std::string::npos ? 0 : static_cast<int32_t>(at + 1));
}

// REPLACE text, position, count, new: overwrites characters in place; the length of the text
// never changes, and positions outside it are ignored.
Statement *Vantor::Replace(Statement *st) {
  if (st->count != 4) return Error(E_ARG_COUNT);
  ArgValue text, position, count, added;
  if (FetchArg(&text, st, 0, T_STRING) == nullptr) return nullptr;
  if (FetchArg(&position, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  if (FetchArg(&count, st, 2, WANT_NUMBER) == nullptr) return nullptr;
  if (FetchArg(&added, st, 3, T_STRING) == nullptr) return nullptr;
  if (text.text == nullptr || added.text == nullptr) return st;
  char *target = const_cast<char *>(text.text);
  int64_t length = static_cast<int64_t>(TextLength(text));
  int64_t at = static_cast<int64_t>(position.int32) - 1;
  if (at < 0 || count.int32 <= 0 || at >= length) return st;
  std::string source(added.text, TextLength(added));  // may overlap the target
  for (int64_t i = 0; i < count.int32 && at + i < length && i < static_cast<int64_t>(source.size()); ++i) {
    target[at + i] = source[static_cast<size_t>(i)];
  }
  return st;
}

// LTRIM(text) -> STRING without leading blanks and tabs
Statement *Vantor::LTrim(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, T_STRING) == nullptr) return nullptr;
  size_t n = TextLength(v), i = 0;
  while (i < n && (v.text[i] == ' ' || v.text[i] == '\t')) ++i;
  return StringResult(st, v.text + i, n - i);
}

// RTRIM(text) -> STRING without trailing white space
Statement *Vantor::RTrim(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, T_STRING) == nullptr) return nullptr;
  size_t n = TextLength(v);
  while (n > 0 && strchr(" \t\n\v\f\r", v.text[n - 1]) != nullptr) --n;
  return StringResult(st, v.text, n);
}

// UCASE(text) and LCASE(text) -> STRING. Only ASCII letters change, as in the C locale every
// build runs in; a locale-dependent table would make builds disagree.
static Statement *ChangeCase(Vantor *vm, Statement *st, bool upper) {
  if (st->count != 1) return vm->Error(E_ARG_COUNT);
  ArgValue v;
  if (vm->FetchArg(&v, st, 0, T_STRING) == nullptr) return nullptr;
  if (vm->StringResult(st, v.text, TextLength(v)) == nullptr) return nullptr;
  for (uint8_t *p = vm->resultString->data; *p != '\0'; ++p) {
    if (upper && *p >= 'a' && *p <= 'z') *p = static_cast<uint8_t>(*p - 'a' + 'A');
    if (!upper && *p >= 'A' && *p <= 'Z') *p = static_cast<uint8_t>(*p - 'A' + 'a');
  }
  return st;
}

Statement *Vantor::UCase(Statement *st) { return ChangeCase(this, st, true); }
Statement *Vantor::LCase(Statement *st) { return ChangeCase(this, st, false); }
