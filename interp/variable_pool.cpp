/*
 * Hands out Variable records from malloc'd chunks of 256, reusing released records first through a
 * list linked by their next field. Take yields raw memory; New zeroes it and Copy overwrites it,
 * each then marking the record live. Release clears live and links the record in without freeing
 * it; chunks are freed only by the destructor.
 */
#include "interp/variable_pool.h"

#include <cstdlib>
#include <cstring>

#include "interp/address_sanitizer.h"

#ifdef VANTOR_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
// A released record is poisoned but for its liveness, so that a use after release is reported.
#define POISON_RECORD(v) ASAN_POISON_MEMORY_REGION((v), offsetof(Variable, live))
#define UNPOISON_RECORD(v) ASAN_UNPOISON_MEMORY_REGION((v), offsetof(Variable, live))
#else
#define POISON_RECORD(v) ((void)(v))
#define UNPOISON_RECORD(v) ((void)(v))
#endif

VariablePool::~VariablePool() {
  for (Variable *chunk : chunks_) {
#ifdef VANTOR_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(chunk, kChunkRecords * sizeof(Variable));
#endif
    free(chunk);
  }
}

Variable *VariablePool::Copy(const Variable &from) {
  Variable *v = Take();
  if (v == nullptr) return nullptr;
  *v = from;
  v->live = 1;
  return v;
}

Variable *VariablePool::New() {
  Variable *v = Take();
  if (v == nullptr) return nullptr;
  memset(static_cast<void *>(v), 0, sizeof *v);
  v->live = 1;
  return v;
}

Variable *VariablePool::Take() {
  Variable *v = released_;
  if (v != nullptr) {
    UNPOISON_RECORD(v);
    released_ = v->next;
  } else {
    // usedInLast_ starts at kChunkRecords, so the first Take allocates the first chunk.
    if (usedInLast_ == kChunkRecords) {
      auto *chunk = static_cast<Variable *>(malloc(kChunkRecords * sizeof(Variable)));
      if (chunk == nullptr) return nullptr;
      chunks_.push_back(chunk);
      usedInLast_ = 0;
    }
    v = chunks_.back() + usedInLast_++;
  }
  return v;
}

void VariablePool::Release(Variable *v) {
  // Poisoning stops at live's offset, so IsLive can still read a released record.
  v->live = 0;
  v->next = released_;
  released_ = v;
  POISON_RECORD(v);
}
