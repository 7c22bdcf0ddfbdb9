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
  // One leading minus is skipped. At most 11 digits are read, so x cannot overflow: a twelfth
  // digit leaves *p on a digit and fails, and eleven digits fail the range check.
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
  // There is one slot per line, charged to the budget before it is allocated. If the budget
  // refuses, count_ stays 0 and Keep returns nullptr for every line.
  size_t bytes = size_t{lineCount} * sizeof(uint32_t);
  if (lineCount == 0 || !budget_->Take(bytes)) return;
  slots_ = static_cast<uint32_t *>(calloc(lineCount, sizeof(uint32_t)));
  if (slots_ == nullptr) return budget_->Give(bytes);
  count_ = lineCount;
  bytes_ = bytes;
}

void LineCache::Clear() {
  for (char *page : pages_) free(page);
  pages_.clear();
  pages_.shrink_to_fit();
  // Marking the current page as full makes the next Keep open a new page.
  pageUsed_ = kPageBytes;
  free(slots_);
  slots_ = nullptr;
  count_ = 0;
  // This gives back the slot table and every page that Keep charged, as tracked in bytes_.
  budget_->Give(bytes_);
  bytes_ = 0;
}

CachedLine *LineCache::Keep(uint32_t line, const Statement *st, const char *lineText,
                            bool assignment) {
  // Keep writes a record only while its slot is at most kRanAgain.
  if (line >= count_ || slots_[line] > kRanAgain) return nullptr;
  // Sizes are rounded up to a multiple of 4, for example 37 becomes 40.
  size_t size = (SizeFor(st) + 3) & ~size_t{3};  // (records stay aligned for their integers)
  if (pageUsed_ + size > kPageBytes) {
    // (a page and its pointer, with the room the list of pages may have grown by)
    size_t bytes = kPageBytes + 2 * sizeof(char *);
    // The page index shares a 32-bit slot with the offset, shifted by kPageShift, so pages are
    // capped at kMaxPages.
    if (pages_.size() == kMaxPages || !budget_->Take(bytes)) return nullptr;
    char *page = static_cast<char *>(malloc(kPageBytes));
    if (page == nullptr) return budget_->Give(bytes), nullptr;
    pages_.push_back(page);
    pageUsed_ = kFirstOffset;
    bytes_ += bytes;
  }
  CachedLine *c = reinterpret_cast<CachedLine *>(pages_.back() + pageUsed_);
  Fill(c, st, lineText, assignment);
  // A record at offset 64 in the third page is stored as 2 << kPageShift | 64.
  slots_[line] = static_cast<uint32_t>((pages_.size() - 1) << kPageShift | pageUsed_);
  pageUsed_ += size;
  return c;
}

size_t LineCache::SizeFor(const Statement *st) {
  // The layout is the header, then count int32 integers, count int8 kinds, and the arguments as
  // consecutive NUL-terminated texts. SizeOf recomputes this from the stored texts, so Free gives
  // back exactly what Make took.
  size_t size = sizeof(CachedLine) + st->count * (sizeof(int32_t) + 1);
  for (int i = 0; i < st->count; ++i) size += strlen(st->args[i]) + 1;
  return size;
}

size_t LineCache::SizeOf(const CachedLine *c) {
  size_t size = sizeof(CachedLine) + c->count * (sizeof(int32_t) + 1);
  const char *text = const_cast<CachedLine *>(c)->Texts();
  for (int i = 0; i < c->count; ++i) {
    size_t n = strlen(text) + 1;
    size += n;
    text += n;
  }
  return size;
}

CachedLine *LineCache::Make(const Statement *st, const char *lineText, bool assignment,
                            KeptBudget *budget) {
  // After any refusal, Make stops trying.
  if (budget->Spent()) return nullptr;
  size_t size = SizeFor(st);
  if (!budget->Take(size)) return nullptr;
  CachedLine *c = static_cast<CachedLine *>(malloc(size));
  if (c == nullptr) return budget->Give(size), nullptr;
  Fill(c, st, lineText, assignment);
  return c;
}

void LineCache::Free(CachedLine *c, KeptBudget *budget) {
  if (c == nullptr) return;
  budget->Give(SizeOf(c));
  free(c);
}

void LineCache::Fill(CachedLine *c, const Statement *st, const char *lineText, bool assignment) {
  c->opcode = st->opcode;
  c->count = st->count;
  // Storing an offset rather than a pointer lets Restore rebuild rawText against whatever line
  // buffer it is given.
  c->rawOffset = static_cast<uint32_t>(st->rawText - lineText);
  c->assignment = assignment;
  c->partnerOpen = c->partner = -1;
  char *to = c->Texts();
  for (int i = 0; i < st->count; ++i) {
    // (an assignment's parse sets the kind of its value alone, and its handler reads the text)
    int32_t kind = st->kinds[i];
    c->Integers()[i] = 0;
    // A number that round-trips through FormatInt32 becomes KIND_INTEGER with its value stored, so
    // FetchArg builds it from st->integers without parsing the text.
    if (!assignment && kind == KIND_NUMBER && WrittenInteger(st->args[i], &c->Integers()[i]))
      kind = KIND_INTEGER;
    c->Kinds()[i] = static_cast<int8_t>(kind);
    size_t n = strlen(st->args[i]) + 1;
    memcpy(to, st->args[i], n);
    to += n;
  }
}

void LineCache::Restore(CachedLine *c, Statement *st, char *lineText) {
  // These fields are not stored in the record, so each restore starts them afresh.
  st->resultKind = kResultNone;
  st->fileFlag = 0;
  st->opcode = c->opcode;
  st->count = c->count;
  const char *from = c->Texts();
  for (int i = 0; i < c->count; ++i) {
    // For an assignment, only argument 1's kind is restored; the other kinds keep what st already
    // holds.
    if (!c->assignment || i == 1) st->kinds[i] = c->Kinds()[i];
    st->integers[i] = c->Integers()[i];
    size_t n = strlen(from) + 1;
    memcpy(st->args[i], from, n);
    from += n;
  }
  st->rawText = lineText + c->rawOffset;
}
