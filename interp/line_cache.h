// What a program line parses into, kept from the first time it ran. The parse of a statement
// line or an assignment depends only on the line's text, so copying the kept statement gives
// what parsing again would. (A call by name also depends on what its first word names, so it is
// parsed every time.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "interp/kept_budget.h"
#include "interp/statement.h"

struct CachedLine {
  uint16_t opcode;
  uint16_t count;
  uint32_t rawOffset;       // rawText from the start of the line
  bool assignment;          // only kind 1 is set by the parse of an assignment
  int32_t partnerOpen;      // the opening opcode whose partner line is kept, -1 none
  int32_t partner;          // that partner line, -1 when there is none
  // Behind the record: count integers (those of the arguments of KIND_INTEGER; the rest unused),
  // count kinds (one byte each), then the count argument texts, each ended by a zero.
  int32_t *Integers() { return reinterpret_cast<int32_t *>(this + 1); }
  int8_t *Kinds() { return reinterpret_cast<int8_t *>(Integers() + count); }
  char *Texts() { return reinterpret_cast<char *>(Kinds() + count); }
};

// The parses kept, one per program line, made when the line runs a second time (a line that
// runs once, as most of a long program's lines do, gains nothing from it). A parse takes a
// record of 24 bytes and the line's argument texts with a kind byte and an integer each
// (together at most the line's length + 6 bytes an argument), packed in pages of kPageBytes.
// A number argument written as an integer is restored as KIND_INTEGER with that integer given,
// so that fetching it needs no parse of its text.
// Bound: a slot of 4 bytes per line (its runs so far, up to 2, or where its parse lies) and the
// pages, all taken from the kept forms' budget (KeptBudget); a line that finds the budget spent
// is parsed from its text each time.
class LineCache {
 public:
  explicit LineCache(KeptBudget *budget) : budget_(budget) {}
  LineCache(const LineCache &) = delete;
  LineCache &operator=(const LineCache &) = delete;
  ~LineCache() { Clear(); }
  void Reset(uint32_t lineCount);
  void Clear();
  CachedLine *At(uint32_t line) const {
    uint32_t s = line < count_ ? slots_[line] : 0;
    return s > kRanAgain ? reinterpret_cast<CachedLine *>(pages_[s >> kPageShift] + (s & kPageMask))
                         : nullptr;
  }
  // Counts a run of the line; true from its second run on.
  bool RunAgain(uint32_t line) {
    if (line >= count_) return false;
    if (slots_[line] < kRanAgain) ++slots_[line];
    return slots_[line] >= kRanAgain;
  }
  bool RanBefore(uint32_t line) const { return line < count_ && slots_[line] >= kRanAgain; }
  // Keeps what st holds right after a successful parse of the line at lineText: nullptr when
  // the line cannot be kept (a kept line, or the budget spent).
  CachedLine *Keep(uint32_t line, const Statement *st, const char *lineText, bool assignment);
  // The same record, owned by the caller (free it with Free), taken from budget: nullptr when
  // the budget or memory runs out.
  static CachedLine *Make(const Statement *st, const char *lineText, bool assignment,
                          KeptBudget *budget);
  static void Free(CachedLine *c, KeptBudget *budget);
  static size_t SizeOf(const CachedLine *c);
  // Puts a kept parse into st, as parsing the line at lineText again would fill it.
  static void Restore(CachedLine *c, Statement *st, char *lineText);
  size_t Bytes() const { return bytes_; }  // the slots and pages held

 private:
  static size_t SizeFor(const Statement *st);
  static void Fill(CachedLine *c, const Statement *st, const char *lineText, bool assignment);

  // A slot below kRanAgain + 1 counts runs; above, it is a page (high bits) and an offset.
  static constexpr uint32_t kRanAgain = 2;
  static constexpr int kPageShift = 14;
  static constexpr size_t kPageBytes = size_t{1} << kPageShift;
  static constexpr uint32_t kPageMask = kPageBytes - 1;
  static constexpr size_t kMaxPages = size_t{1} << (32 - kPageShift);
  static constexpr uint32_t kFirstOffset = 4;  // (no record's slot reads as a count of runs)
  static_assert(sizeof(CachedLine) + kMaxArgs * (sizeof(int32_t) + 1 + kArgSlotSize) + 3 <=
                    kPageBytes - kFirstOffset,
                "a page holds the largest parse");

  KeptBudget *budget_;
  uint32_t *slots_ = nullptr;
  uint32_t count_ = 0;
  std::vector<char *> pages_;
  size_t pageUsed_ = kPageBytes;  // bytes used of the last page
  size_t bytes_ = 0;
};
