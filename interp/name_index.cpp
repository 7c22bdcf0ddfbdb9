// Hash indexes of long variable chains. Names compare as strcasecmp does in the C locale: only
// ASCII letters fold, so the hash folds exactly those.
#include "interp/name_index.h"

#include <strings.h>

namespace {

Variable *const kErased = reinterpret_cast<Variable *>(uintptr_t{1});

unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

uint32_t HashName(const char *name) {
  uint32_t h = 2166136261u;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p != '\0'; ++p) {
    h = (h ^ Fold(*p)) * 16777619u;
  }
  return h;
}

}  // namespace

NameIndex::NameIndex(Variable *anchor, KeptBudget *budget) : anchor_(anchor), budget_(budget) {
  // (the record, its entry in the list of indexes, its first slots)
  size_t bytes = sizeof(NameIndex) + sizeof(NameIndex *) + 16 * sizeof(Variable *);
  whole_ = budget_->TakeForLookups(bytes);
  if (!whole_) return;
  bytes_ = bytes;
  slots_.assign(16, nullptr);
  for (Variable *v = anchor; v != nullptr && whole_; v = v->next) whole_ = Append(v);
}

// The slot holding the first record named name (want: that very record, or any when nullptr),
// else the empty slot that ends the probe.
size_t NameIndex::Slot(const char *name, Variable *want) const {
  size_t mask = slots_.size() - 1;
  for (size_t i = HashName(name) & mask;; i = (i + 1) & mask) {
    Variable *v = slots_[i];
    if (v == nullptr) return i;
    if (v == kErased) continue;
    if (want != nullptr ? v == want : strcasecmp(v->name, name) == 0) return i;
  }
}

Variable *NameIndex::Find(const char *name) const { return slots_[Slot(name, nullptr)]; }

// A new name takes the first erased slot of its probe, so that names that come and go reuse
// their slots instead of lengthening every probe after them.
void NameIndex::Insert(Variable *v) {
  size_t mask = slots_.size() - 1;
  size_t reuse = slots_.size();
  size_t i = HashName(v->name) & mask;
  for (;; i = (i + 1) & mask) {
    Variable *s = slots_[i];
    if (s == nullptr) break;
    if (s == kErased) {
      if (reuse == slots_.size()) reuse = i;
    } else if (strcasecmp(s->name, v->name) == 0) {
      duplicates_ = true;  // the first one stays the one found
      return;
    }
  }
  if (reuse != slots_.size()) {
    i = reuse;
    --erased_;
  }
  slots_[i] = v;
  ++live_;
}

// A table sized for the live records alone: at most half full, erased slots dropped; false when
// the budget refused the room of a larger one.
bool NameIndex::Rehash(size_t live) {
  size_t size = 16;
  while (size < live * 4) size *= 2;
  if (size > slots_.size()) {
    size_t more = (size - slots_.size()) * sizeof(Variable *);
    if (!budget_->TakeForLookups(more)) return false;
    bytes_ += more;
  } else {
    size_t less = (slots_.size() - size) * sizeof(Variable *);
    budget_->Give(less);
    bytes_ -= less;
  }
  std::vector<Variable *> old(size, nullptr);
  old.swap(slots_);
  live_ = erased_ = 0;
  for (Variable *v : old) {
    if (v != nullptr && v != kErased) Insert(v);
  }
  return true;
}

bool NameIndex::Append(Variable *v) {
  v->indexed = 1;
  if ((live_ + erased_ + 1) * 2 > slots_.size() && !Rehash(live_ + 1)) return false;
  Insert(v);
  tail_ = v;
  return true;
}

bool NameIndex::Forget(Variable *v) {
  if (v == anchor_) return false;
  size_t i = Slot(v->name, v);
  if (slots_[i] == v) {
    if (duplicates_) return false;
    slots_[i] = kErased;
    --live_;
    ++erased_;
    if (slots_.size() > 16 && live_ * 8 < slots_.size()) Rehash(live_);  // (smaller: no refusal)
  }
  if (v == tail_) tail_ = v->previous;
  return true;
}

NameIndex *NameIndexes::For(Variable *anchor) {
  for (NameIndex *index : indexes_) {
    if (index->anchor() == anchor) {
      index->lastUse = ++uses_;
      return index;
    }
  }
  return nullptr;
}

void NameIndexes::Build(Variable *anchor) {
  if (anchor == nullptr || For(anchor) != nullptr) return;
  if (indexes_.size() == kMaxIndexes) {
    size_t least = 0;
    for (size_t i = 1; i < indexes_.size(); ++i) {
      if (indexes_[i]->lastUse < indexes_[least]->lastUse) least = i;
    }
    Drop(least);
  }
  auto *index = new NameIndex(anchor, budget_);
  if (!index->whole()) {
    delete index;
    return;
  }
  indexes_.push_back(index);
  indexes_.back()->lastUse = ++uses_;
}

void NameIndexes::Appended(Variable *last, Variable *v) {
  for (size_t i = 0; i < indexes_.size();) {
    if (indexes_[i]->tail() == last && !indexes_[i]->Append(v)) {
      Drop(i);
    } else {
      ++i;
    }
  }
}

void NameIndexes::Forget(Variable *v) {
  if (!v->indexed) return;  // in no index's chain
  for (size_t i = 0; i < indexes_.size();) {
    if (indexes_[i]->Forget(v)) {
      ++i;
    } else {
      Drop(i);
    }
  }
}

void NameIndexes::Drop(size_t i) {
  delete indexes_[i];
  indexes_.erase(indexes_.begin() + static_cast<std::ptrdiff_t>(i));
}

size_t NameIndexes::Bytes() const {
  size_t bytes = 0;
  for (const NameIndex *index : indexes_) bytes += index->bytes();
  return bytes;
}

void NameIndexes::Clear() {
  for (NameIndex *index : indexes_) delete index;
  indexes_.clear();
}
