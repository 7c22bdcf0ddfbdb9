// What a program line parses into, kept from the first time it ran. The parse of a statement
// line or an assignment depends only on the line's text, so copying the kept statement gives
// what parsing again would. (A call by name also depends on what its first word names, so it is
// parsed every time.)
#pragma once
#include <cstdint>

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

// One entry per program line, made when the line runs a second time (a line that runs once,
// as most of a long program's lines do, gains nothing from it). Bound: a record of 24 bytes and
// the line's argument texts with a kind byte and an integer each (together at most the line's
// length + 6 bytes an argument), plus a pointer and a count byte per line. A number argument
// written as an integer is restored as KIND_INTEGER with that integer given, so that fetching it
// needs no parse of its text.
class LineCache {
 public:
  LineCache() = default;
  LineCache(const LineCache &) = delete;
  LineCache &operator=(const LineCache &) = delete;
  ~LineCache() { Clear(); }
  void Reset(uint32_t lineCount);
  void Clear();
  CachedLine *At(uint32_t line) const { return line < count_ ? entries_[line] : nullptr; }
  // Counts a run of the line; true from its second run on.
  bool RunAgain(uint32_t line) {
    if (line >= count_) return false;
    if (runs_[line] < 2) ++runs_[line];
    return runs_[line] >= 2;
  }
  bool RanBefore(uint32_t line) const { return line < count_ && runs_[line] >= 2; }
  // Keeps what st holds right after a successful parse of the line at lineText.
  CachedLine *Keep(uint32_t line, const Statement *st, const char *lineText, bool assignment);
  // The same record, owned by the caller (free it): nullptr when memory runs out.
  static CachedLine *Make(const Statement *st, const char *lineText, bool assignment);
  // Puts a kept parse into st, as parsing the line at lineText again would fill it.
  static void Restore(CachedLine *c, Statement *st, char *lineText);

 private:
  CachedLine **entries_ = nullptr;
  uint8_t *runs_ = nullptr;  // runs of each line so far, up to 2
  uint32_t count_ = 0;
};
