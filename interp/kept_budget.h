// What the kept forms of a program's lines may hold together: the parses, compiled lines and
// expressions, the indexes of long chains, the shapes of calls and the tables per line they
// need. Each takes the bytes of what it keeps before keeping it, and gives them back when it
// frees it; what finds the budget spent is not kept, and its line runs from its text, which
// does the same.
#pragma once
#include <cstddef>
#include <string>

class KeptBudget {
 public:
  // Bound: twice the bytes of the program image the engine holds (its text with its terminator)
  // and a fixed amount, so that a short program keeps all the forms of its loops and a long one
  // never keeps more than a small multiple of itself.
  static constexpr size_t kFixedBytes = 1u << 20;
  size_t fixedBytes = kFixedBytes;  // (a test of a shorter program sets it in proportion)
  void SetImage(size_t imageBytes) {
    limit_ = 2 * imageBytes + fixedBytes;
    spent_ = false;
  }

  // For the forms of lines: all but a quarter of the fixed amount. Once one is refused, Spent().
  bool Take(size_t bytes) {
    if (!Fits(bytes, fixedBytes / 4)) {
      spent_ = true;
      return false;
    }
    used_ += bytes;
    return true;
  }
  // For the indexes of chains and the shapes of calls, which every lookup rests on: the whole
  // limit, so that a program whose lines took their share still finds its names at once.
  bool TakeForLookups(size_t bytes) {
    if (!Fits(bytes, 0)) return false;
    used_ += bytes;
    return true;
  }
  // A form of a line was refused: one made from now on is not worth the work of making it.
  bool Spent() const { return spent_; }
  void Give(size_t bytes) { used_ = bytes < used_ ? used_ - bytes : 0; }
  size_t used() const { return used_; }
  size_t limit() const { return limit_; }

  // The heap bytes a string holds beyond its record (none while it fits in the record).
  static size_t HeapBytes(const std::string &s) {
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
  }

 private:
  bool Fits(size_t bytes, size_t spare) const {
    return used_ + spare <= limit_ && bytes <= limit_ - spare - used_;
  }

  size_t limit_ = kFixedBytes;  // (before a run: what lookups may take)
  size_t used_ = 0;
  bool spent_ = false;
};
