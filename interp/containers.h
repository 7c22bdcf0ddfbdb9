// Small containers the interpreter and several statements share: a growable text, a map from
// names to 32-bit values and a doubly linked pointer list that allocates its nodes in blocks.
// Allocation is assumed to succeed.
#pragma once
#include <cstddef>
#include <cstdint>

class TextBuffer {
 public:
  TextBuffer() = default;
  ~TextBuffer() { Free(); }
  TextBuffer(const TextBuffer &) = delete;
  TextBuffer &operator=(const TextBuffer &) = delete;
  TextBuffer(TextBuffer &&other) noexcept;

  void Assign(const char *text);  // nullptr empties the text (when there is storage)
  void AssignChar(char c);
  void Append(const char *text);
  void AssignFrom(const TextBuffer &other);
  uint32_t Reserve(uint32_t n);   // grows to n + 100 when smaller than n; returns the capacity
  TextBuffer CharAt(uint32_t i) const;
  void TrimRight();
  void Free();

  char *Text() const { return text_; }
  uint32_t Capacity() const { return capacity_; }

 private:
  void Grow(uint32_t capacity);  // keeps the content

  char *text_ = nullptr;
  uint32_t capacity_ = 0;
};

class NameMap {
 public:
  NameMap() = default;
  ~NameMap() { Clear(); }
  NameMap(const NameMap &) = delete;
  NameMap &operator=(const NameMap &) = delete;

  bool Lookup(const char *name, int32_t *value) const;  // names compare byte for byte
  void Set(const char *name, int32_t value);            // replaces, or appends at the end
  void Clear();

 private:
  struct Entry {
    Entry *next;
    TextBuffer name;
    int32_t value;
  };
  Entry *first_ = nullptr;
};

class PtrList {
 public:
  struct Node {
    Node *next;
    Node *prev;
    void *data;
  };

  explicit PtrList(int blockSize = 10) : blockSize_(blockSize < 1 ? 1 : blockSize) {}
  ~PtrList() { RemoveAll(); }
  PtrList(const PtrList &) = delete;
  PtrList &operator=(const PtrList &) = delete;

  Node *AddHead(void *data);
  Node *AddTail(void *data);
  void *RemoveHead();  // the list must not be empty
  void *RemoveTail();  // the list must not be empty
  void RemoveAll();
  bool IsEmpty() const { return count_ == 0; }
  int Count() const { return count_; }
  Node *Head() const { return head_; }
  Node *Tail() const { return tail_; }

 private:
  Node *NewNode(Node *prev, Node *next, void *data);
  void FreeNode(Node *node);

  Node *head_ = nullptr;
  Node *tail_ = nullptr;
  int count_ = 0;
  Node *freeNodes_ = nullptr;
  void *blocks_ = nullptr;  // each block starts with a link to the previous block
  int blockSize_;
};
