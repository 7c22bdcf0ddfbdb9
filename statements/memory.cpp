// Memory blocks of MEMORY variables: allocate, resize, free, and variables copied into and out
// of a block as numbered records. Every block the program holds is in memoryBlocks; an address
// that is not there (a number the program stored, a block freed through a copy) has no bytes.
#include <cstdlib>
#include <cstring>

#include "interp/vantor.h"

namespace {

uint8_t *BlockIn(const Variable *v) {
  return v->data != nullptr ? reinterpret_cast<uint8_t *>(LoadHandle(v->data)) : nullptr;
}

// Types whose elements the engine dereferences: never filled from raw bytes of a block.
bool HoldsObjects(int type) {
  return type == T_WINDOW || type == T_DIALOG || type == T_FILE || type == T_BFILE;
}

bool RecordHoldsObjects(const Variable *head, int depth) {
  if (head == nullptr || depth > 32) return head != nullptr;
  for (const Variable *m = head->next; m != nullptr; m = m->next) {
    if (HoldsObjects(m->type)) return true;
    if (m->type != T_USER_0 || m->count == 0) continue;
    const uint8_t *first = m->array ? m->base : m->data;
    for (uint32_t i = 0; i < m->count; ++i) {
      const Variable *inner = reinterpret_cast<const Variable *>(LoadHandle(first + i * sizeof(uintptr_t)));
      if (RecordHoldsObjects(inner, depth + 1)) return true;
    }
  }
  return false;
}

}  // namespace

uint8_t *Vantor::NewBlock(size_t size, bool cleared) {
  if (size == 0) size = 1;  // a block of no bytes is still a block the program holds
  uint8_t *block = static_cast<uint8_t *>(cleared ? calloc(size, 1) : malloc(size));
  if (block != nullptr) memoryBlocks.push_back({block, size});
  return block;
}

Vantor::MemoryBlock *Vantor::FindBlock(const uint8_t *address) {
  if (address == nullptr) return nullptr;
  for (MemoryBlock &b : memoryBlocks) {
    if (b.address == address) return &b;
  }
  return nullptr;
}

void Vantor::FreeBlock(uint8_t *address) {
  for (size_t i = 0; i < memoryBlocks.size(); ++i) {
    if (memoryBlocks[i].address != address) continue;
    free(address);
    memoryBlocks.erase(memoryBlocks.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// ALLOC_MEM(block, count, size) -> bytes allocated, -1 when no block was obtained
// A block the variable holds is resized (its new bytes are not cleared); a failed resize
// leaves the variable without a block, and the old one is freed.
Statement *Vantor::AllocMem(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  ArgValue m, count, size;
  if (FetchArg(&m, st, 0, T_MEMORY) == nullptr || FetchArg(&count, st, 1, WANT_NUMBER) == nullptr ||
      FetchArg(&size, st, 2, WANT_NUMBER) == nullptr) {
    return nullptr;
  }
  if (m.element == nullptr) return Error(E_SYNTAX);
  int32_t bytes = static_cast<int32_t>(static_cast<uint32_t>(count.int32) * static_cast<uint32_t>(size.int32));
  uint8_t *old = BlockIn(m.variable);
  MemoryBlock *held = FindBlock(old);
  uint8_t *block = nullptr;
  if (bytes >= 0 && held != nullptr) {
    size_t wanted = bytes > 0 ? static_cast<size_t>(bytes) : 1;
    block = static_cast<uint8_t *>(realloc(old, wanted));
    if (block != nullptr) *held = {block, wanted};
  } else if (bytes >= 0) {
    block = NewBlock(static_cast<size_t>(bytes), true);
  }
  if (block == nullptr && held != nullptr) FreeBlock(old);
  StoreHandle(m.element, reinterpret_cast<uintptr_t>(block));
  m.variable->capacity = block != nullptr ? bytes : 0;
  return IntResult(st, block != nullptr ? bytes : -1);
}

// FREE_MEM block   -- any other argument count does nothing
Statement *Vantor::FreeMem(Statement *st) {
  if (st->count != 1) return st;
  ArgValue m;
  if (FetchArg(&m, st, 0, T_MEMORY) == nullptr) return nullptr;
  if (m.element == nullptr || m.object == 0) return st;
  FreeBlock(reinterpret_cast<uint8_t *>(m.object));  // an address not in the list is not freed
  StoreHandle(m.element, 0);
  m.variable->capacity = 0;
  return st;
}

// MEM_READ block, record, variable [, offset]    block -> variable
// MEM_WRITE block, record, variable [, offset]   variable -> block
// Record r of size s starts at byte (r - 1) * s + offset; the whole copy, offset included,
// must lie inside the block (the declared size for reading, what was allocated for writing).
Statement *Vantor::MemTransfer(Statement *st) {
  if (st->count < 3 || st->count > 4) return Error(E_ARG_COUNT);
  bool reading = st->opcode == OP_MEM_READ;
  ArgValue m, record, offset{};
  if (FetchArg(&m, st, 0, T_MEMORY) == nullptr) return nullptr;
  uint8_t *block = reinterpret_cast<uint8_t *>(m.object);
  if (block == nullptr) return st;
  if (FetchArg(&record, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  if (record.int32 <= 0) return Error(E_OUT_OF_RANGE);
  Variable *v = FindVariable(st->args[2], nullptr, true);
  if (v == nullptr) return nullptr;
  if (st->count == 4 && FetchArg(&offset, st, 3, WANT_NUMBER) == nullptr) return nullptr;

  Variable *head = v->type == T_USER_0 && v->data != nullptr ? reinterpret_cast<Variable *>(LoadHandle(v->data)) : nullptr;
  if (reading && (HoldsObjects(v->type) || RecordHoldsObjects(head, 0))) return Error(E_TYPE_MISMATCH);
  uint64_t s = v->type == T_USER_0 ? (head != nullptr ? RecordSize(head) : 0)
                                   : static_cast<uint64_t>(TypeWidth(v->type)) * v->count;
  MemoryBlock *held = FindBlock(block);
  uint64_t allocated = held != nullptr ? held->size : 0;
  uint64_t declared = m.variable->capacity > 0 ? static_cast<uint64_t>(m.variable->capacity) : 0;
  uint64_t limit = allocated;
  if (reading && (declared > 0 || v->type != T_USER_0)) limit = declared < allocated ? declared : allocated;
  uint64_t start = (static_cast<uint64_t>(record.int32) - 1) * s;
  if (offset.int32 < 0 || start + static_cast<uint64_t>(offset.int32) + s > limit) return Error(E_OUT_OF_RANGE);
  uint8_t *at = block + start + static_cast<uint64_t>(offset.int32);
  if (head != nullptr) {
    reading ? static_cast<void>(RecordFromMemory(at, head)) : static_cast<void>(RecordToMemory(at, head));
  } else if (s > 0) {
    uint8_t *storage = v->array ? v->base : v->data;
    reading ? memcpy(storage, at, s) : memcpy(at, storage, s);
  }
  return st;
}
