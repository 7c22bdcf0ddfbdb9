// The kept parses of program lines.
#include "interp/line_cache.h"

#include <cstdlib>
#include <cstring>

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
  size_t size = st->count;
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
    c->Kinds()[i] = static_cast<int8_t>(st->kinds[i]);
    size_t n = strlen(st->args[i]) + 1;
    memcpy(to, st->args[i], n);
    to += n;
  }
  return c;
}

void LineCache::Restore(CachedLine *c, Statement *st, char *lineText) {
  st->resultKind = kResultNone;
  st->fileFlag = 0;
  st->integersGiven = 0;
  st->referencesGiven = 0;
  st->opcode = c->opcode;
  st->count = c->count;
  const char *from = c->Texts();
  for (int i = 0; i < c->count; ++i) {
    if (!c->assignment || i == 1) st->kinds[i] = c->Kinds()[i];
    size_t n = strlen(from) + 1;
    memcpy(st->args[i], from, n);
    from += n;
  }
  st->rawText = lineText + c->rawOffset;
}
