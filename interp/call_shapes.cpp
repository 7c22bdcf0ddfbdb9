#include "interp/call_shapes.h"

#include <cstring>

uintptr_t CallShapes::Extend(uintptr_t from, const char *name, uint8_t type, bool array) {
  // names are found without regard to case
  std::string key(reinterpret_cast<const char *>(&from), sizeof from);
  key += static_cast<char>(type);
  key += array ? '[' : ' ';
  for (const char *p = name; *p != '\0'; ++p) {
    char c = *p;
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  auto found = shapes_.find(key);
  if (found != shapes_.end()) return found->second;
  // (its key, its node and bucket in the table, its element)
  size_t bytes = KeptBudget::HeapBytes(key) + sizeof(std::pair<const std::string, uintptr_t>) +
                 3 * sizeof(void *) + sizeof(uint64_t);
  if (keys_.size() >= kMaxShapes || !budget_->TakeForLookups(bytes)) return 0;
  bytes_ += bytes;
  keys_.push_back(0);
  uintptr_t shape = reinterpret_cast<uintptr_t>(&keys_.back()) | 1;
  shapes_.emplace(std::move(key), shape);
  return shape;
}
