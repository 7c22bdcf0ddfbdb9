// The kept parses of program lines.
#include "interp/line_cache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "interp/numbers.h"

namespace {

// The integer a number argument is written as, exactly as FormatInt32 writes it: its parse
// gives that integer, as an INT.
bool WrittenInteger(const char *text, int32_t *value) {
  const char *p = text + (text[0] == '-');
  int64_t x = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9' && digits < 11; ++p, ++digits) x = x * 10 + (*p - '0');
  if (digits == 0 || *p != '\0') return false;
  if (text[0] == '-') x = -x;
  if (x < INT32_MIN || x > INT32_MAX) return false;
  char again[16];
  FormatInt32(static_cast<int32_t>(x), again, sizeof again);
  if (strcmp(again, text) != 0) return false;  // leading zeros, -0
  *value = static_cast<int32_t>(x);
  return true;
}

}  // namespace

void LineCache::Reset(uint32_t lineCount) {
  Clear();
  entries_ = static_cast<CachedLine **>(calloc(lineCount, sizeof(CachedLine *)));
  runs_ = static_cast<uint8_t *>(calloc(lineCount, 1));
  count_ = entries_ != nullptr && runs_ != nullptr ? lineCount : 0;
}

void LineCache::Clear() {
  for (uint32_t i = 0; i < count_; ++i) free(entries_[i]);
  free(entries_);
  free(runs_);
  entries_ = nullptr;
  runs_ = nullptr;
  count_ = 0;
}

CachedLine *LineCache::Keep(uint32_t line, const Statement *st, const char *lineText,
                            bool assignment) {
  if (line >= count_ || entries_[line] != nullptr) return nullptr;
  entries_[line] = Make(st, lineText, assignment);
  return entries_[line];
}

CachedLine *LineCache::Make(const Statement *st, const char *lineText, bool assignment) {
  size_t size = st->count * (sizeof(int32_t) + 1);
  for (int i = 0; i < st->count; ++i) size += strlen(st->args[i]) + 1;
  CachedLine *c = static_cast<CachedLine *>(malloc(sizeof(CachedLine) + size));
  if (c == nullptr) return nullptr;
  c->opcode = st->opcode;
  c->count = st->count;
  c->rawOffset = static_cast<uint32_t>(st->rawText - lineText);
  c->assignment = assignment;
  c->partnerOpen = c->partner = -1;
  char *to = c->Texts();
  for (int i = 0; i < st->count; ++i) {
    // (an assignment's parse sets the kind of its value alone, and its handler reads the text)
    int32_t kind = st->kinds[i];
    c->Integers()[i] = 0;
    if (!assignment && kind == KIND_NUMBER && WrittenInteger(st->args[i], &c->Integers()[i]))
      kind = KIND_INTEGER;
    c->Kinds()[i] = static_cast<int8_t>(kind);
    size_t n = strlen(st->args[i]) + 1;
    memcpy(to, st->args[i], n);
    to += n;
  }
  return c;
}

void LineCache::Restore(CachedLine *c, Statement *st, char *lineText) {
  st->resultKind = kResultNone;
  st->fileFlag = 0;
  st->opcode = c->opcode;
  st->count = c->count;
  const char *from = c->Texts();
  for (int i = 0; i < c->count; ++i) {
    if (!c->assignment || i == 1) st->kinds[i] = c->Kinds()[i];
    st->integers[i] = c->Integers()[i];
    size_t n = strlen(from) + 1;
    memcpy(st->args[i], from, n);
    from += n;
  }
  st->rawText = lineText + c->rawOffset;
}
