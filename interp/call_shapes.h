// What a routine call's own chain holds, as one key: the routine, then the name and kind of
// each record the call defined, in order. Two calls of one shape find every name at the same
// chain position or at the same record outside the call, so what one call found stays found
// for the next (LookupKey).
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "interp/kept_budget.h"

class CallShapes {
 public:
  explicit CallShapes(KeptBudget *budget) : budget_(budget) {}
  CallShapes(const CallShapes &) = delete;
  CallShapes &operator=(const CallShapes &) = delete;
  // The shape of a chain of shape `from` with one more record; 0 once too many are known (or
  // the kept forms' budget holds no more), when the call's lookups rest on its records
  // themselves again.
  uintptr_t Extend(uintptr_t from, const char *name, uint8_t type, bool array);

  // Keys of shapes are odd, as a routine's own key (its label's address with the low bit set):
  // both are addresses of live objects, so neither can stand for the other.
  static constexpr size_t kMaxShapes = 4096;

  size_t Bytes() const { return bytes_; }

 private:
  KeptBudget *budget_;
  size_t bytes_ = 0;  // taken from the budget: the shapes are kept for good
  std::unordered_map<std::string, uintptr_t> shapes_;
  std::deque<uint64_t> keys_;  // one element per shape: its address is the shape's key
};
