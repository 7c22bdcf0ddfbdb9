// Hash indexes of long variable chains, so that finding a name does not walk the chain.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "interp/kept_budget.h"
#include "interp/variable.h"

// The records of one chain from its anchor to its end, by name without regard to case, and the
// chain's last record. Each name maps to its first record in chain order.
class NameIndex {
 public:
  // The records from anchor on; whole() is false when the budget refused the room for them.
  NameIndex(Variable *anchor, KeptBudget *budget);
  NameIndex(const NameIndex &) = delete;
  NameIndex &operator=(const NameIndex &) = delete;
  ~NameIndex() { budget_->Give(bytes_); }
  bool whole() const { return whole_; }
  size_t bytes() const { return bytes_; }
  uint64_t lastUse = 0;  // when it last served a lookup: the least used one goes first
  Variable *anchor() const { return anchor_; }
  Variable *tail() const { return tail_; }
  size_t slotCount() const { return slots_.size(); }
  Variable *Find(const char *name) const;
  // v was linked after the tail; false when the budget refused the room: the index must go.
  bool Append(Variable *v);
  // v is about to be freed (or unlinked); false when the index can no longer say which record
  // comes first for v's name and must be dropped.
  bool Forget(Variable *v);

 private:
  void Insert(Variable *v);
  bool Rehash(size_t live);
  size_t Slot(const char *name, Variable *want) const;

  Variable *anchor_;
  KeptBudget *budget_;
  size_t bytes_ = 0;  // taken from the budget
  bool whole_ = true;
  Variable *tail_ = nullptr;
  std::vector<Variable *> slots_;  // open addressing; nullptr empty, kErased a removed entry
  size_t live_ = 0;                // slots holding a record
  size_t erased_ = 0;              // slots holding kErased
  bool duplicates_ = false;        // a name met twice: a removal cannot name the next one
};

// The indexes the interpreter keeps: a few chains at a time, made for chains that turned out
// long, kept up to date as records are appended and freed. Their slots (8 bytes each, at
// most eight per live record) are taken from the kept forms' budget; a chain whose index the
// budget cannot hold is walked.
class NameIndexes {
 public:
  explicit NameIndexes(KeptBudget *budget) : budget_(budget) {}
  NameIndexes(const NameIndexes &) = delete;
  NameIndexes &operator=(const NameIndexes &) = delete;
  static constexpr int kWalkBeforeIndexing = 4;  // chains shorter than this are walked
  static constexpr size_t kMaxIndexes = 8;

  NameIndex *For(Variable *anchor);
  void Build(Variable *anchor);
  void Appended(Variable *last, Variable *v);  // v linked after last
  void Forget(Variable *v);
  void Clear();
  ~NameIndexes() { Clear(); }
  size_t Bytes() const;

 private:
  void Drop(size_t i);

  KeptBudget *budget_;
  std::vector<NameIndex *> indexes_;
  uint64_t uses_ = 0;
};
