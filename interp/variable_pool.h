// Variable records, handed out and taken back by the interpreter. A record taken back keeps
// its memory in the pool until the pool goes, so whether a record is live can be asked of any
// record the pool ever handed out (a pointer's target, long after its variable went).
#pragma once
#include <cstddef>
#include <vector>

#include "interp/variable.h"

class VariablePool {
 public:
  VariablePool() = default;
  VariablePool(const VariablePool &) = delete;
  VariablePool &operator=(const VariablePool &) = delete;
  ~VariablePool();

  Variable *New();  // every field zero, live; nullptr when memory runs out
  // A copy of v, live; nullptr when memory runs out.
  Variable *Copy(const Variable &v);
  void Release(Variable *v);  // no longer live; its memory serves a later New
  static bool IsLive(const Variable *v) { return v->live != 0; }

 private:
  Variable *Take();  // a record's memory, as it was left
  static constexpr size_t kChunkRecords = 256;
  std::vector<Variable *> chunks_;
  size_t usedInLast_ = kChunkRecords;  // records of the last chunk handed out so far
  Variable *released_ = nullptr;       // taken back, linked through next
};
