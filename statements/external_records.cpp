// Records passed to external routines: laid out as C structures (each member at a multiple of
// min(its size, the record's alignment); pointer members pointer-sized) and copied back after
// the call.
#include "statements/external_records.h"

#include <cstdlib>
#include <cstring>

#include "interp/platform.h"

namespace {

constexpr uint32_t kPointer = sizeof(uintptr_t);

// The member's size in the structure; 0 for a type that cannot be laid out.
uint32_t MemberSize(const Variable *m) {
  if (m->array) return kPointer;  // arrays and strings: the address of their storage
  switch (m->type) {
    case T_CHAR: return 1;
    case T_WORD: return 2;
    case T_INT: case T_UINT: return 4;
    case T_INT64: case T_UINT64: return 8;
    case T_MEMORY: case T_POINTER: case T_WINDOW: case T_DIALOG: return kPointer;
    default: return 0;
  }
}

// Offsets of the members in order; false when a member cannot be laid out.
bool Layout(const Variable *head, int32_t alignment, uint32_t *offsets, uint32_t *size, int max) {
  uint32_t at = 0;
  int i = 0;
  for (const Variable *m = head->next; m != nullptr; m = m->next, ++i) {
    uint32_t s = MemberSize(m);
    if (s == 0 || i >= max) return false;
    uint32_t a = m->type == T_CHAR && !m->array ? 1 : s;
    if (alignment > 0 && static_cast<uint32_t>(alignment) < a) a = static_cast<uint32_t>(alignment);
    if (a > 1) at = (at + a - 1) / a * a;
    offsets[i] = at;
    at += s;
  }
  *size = at;
  return true;
}

constexpr int kMaxMembers = 256;

}  // namespace

bool ExternalRecord::Build(const Variable *record, int32_t alignment) {
  head = record;
  this->alignment = alignment;
  uint32_t offsets[kMaxMembers];
  uint32_t size;
  if (!Layout(record, alignment, offsets, &size, kMaxMembers)) return false;
  buffer = static_cast<uint8_t *>(calloc(size + kPointer, 1));
  if (buffer == nullptr) return false;
  int i = 0;
  for (const Variable *m = record->next; m != nullptr; m = m->next, ++i) {
    uint8_t *to = buffer + offsets[i];
    uint32_t s = MemberSize(m);
    if (m->array) {
      StoreHandle(to, reinterpret_cast<uintptr_t>(m->base));
    } else if (m->data == nullptr) {
      continue;
    } else if (m->type == T_WINDOW || m->type == T_DIALOG) {
      StoreHandle(to, platform::WindowHandleOf(reinterpret_cast<void *>(LoadHandle(m->data))));
    } else {
      memcpy(to, m->data, s);
    }
  }
  return true;
}

// Values come back; the addresses of arrays and strings and the window handles do not: a
// routine never decides where the engine's storage is.
void ExternalRecord::CopyBack() {
  uint32_t offsets[kMaxMembers];
  uint32_t size;
  if (buffer == nullptr || !Layout(head, alignment, offsets, &size, kMaxMembers)) return;
  int i = 0;
  for (const Variable *m = head->next; m != nullptr; m = m->next, ++i) {
    if (m->array || m->data == nullptr || m->type == T_WINDOW || m->type == T_DIALOG) continue;
    memcpy(m->data, buffer + offsets[i], MemberSize(m));
  }
}

void ExternalRecord::Free() {
  free(buffer);
  buffer = nullptr;
}

bool ExternalLayout(const Variable *record, int32_t alignment, uint32_t *offsets, int n, uint32_t *size) {
  return Layout(record, alignment, offsets, size, n);
}
