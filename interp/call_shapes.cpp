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
  if (keys_.size() >= kMaxShapes) return 0;
  keys_.push_back(0);
  uintptr_t shape = reinterpret_cast<uintptr_t>(&keys_.back()) | 1;
  shapes_.emplace(std::move(key), shape);
  return shape;
}
