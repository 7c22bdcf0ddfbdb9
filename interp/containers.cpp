// Text buffer, name map and pointer list.
#include "interp/containers.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

// The move takes the storage and leaves other empty, so other's destructor frees nothing.
TextBuffer::TextBuffer(TextBuffer &&other) noexcept
    : text_(other.text_), capacity_(other.capacity_) {
  other.text_ = nullptr;
  other.capacity_ = 0;
}

// realloc keeps the old bytes; a first allocation is made an empty string, so Text() is terminated
// whenever storage exists.
void TextBuffer::Grow(uint32_t capacity) {
  char *grown = static_cast<char *>(realloc(text_, capacity));
  if (text_ == nullptr) grown[0] = '\0';
  text_ = grown;
  capacity_ = capacity;
}

void TextBuffer::Assign(const char *text) {
  if (text == nullptr) {
    if (text_ != nullptr) text_[0] = '\0';
    return;
  }
  uint32_t n = static_cast<uint32_t>(strlen(text));
  // Grows only when the text and its terminator do not fit, with 100 bytes to spare: a
  // 20-character text in a capacity of 10 calls Grow(121).
  if (capacity_ < n + 1) {
    // text may point into our own storage; keep it readable until it is copied
    if (text_ != nullptr && text >= text_ && text < text_ + capacity_) {
      // The position is kept as an offset because realloc may move the block and leave text
      // pointing at freed memory.
      uint32_t offset = static_cast<uint32_t>(text - text_);
      Grow(n + 101);
      text = text_ + offset;
    } else {
      Grow(n + 101);
    }
  }
  // memmove, not memcpy: source and destination overlap when text is a suffix of this buffer's own
  // text.
  memmove(text_, text, n + 1);
}

void TextBuffer::AssignChar(char c) {
  // Every Grow call asks for at least 4 bytes, so existing storage always holds the character and
  // its terminator.
  if (text_ == nullptr) Grow(4);
  text_[0] = c;
  text_[1] = '\0';
}

void TextBuffer::Append(const char *text) {
  if (text == nullptr) return;
  uint32_t n = static_cast<uint32_t>(strlen(text));
  // have is the current length; needed counts the terminator: appending "cde" to "ab" needs 6
  // bytes.
  uint32_t have = text_ != nullptr ? static_cast<uint32_t>(strlen(text_)) : 0;
  uint32_t needed = n + 1 + have;
  if (capacity_ < needed) {
    // As in Assign, text inside this buffer is rebased after the realloc; this covers appending a
    // buffer's own text to itself.
    bool inside = text_ != nullptr && text >= text_ && text < text_ + capacity_;
    uint32_t offset = inside ? static_cast<uint32_t>(text - text_) : 0;
    Grow(needed + 100);
    if (inside) text = text_ + offset;
  }
  // Copies the new terminator as well, writing over the old one at text_[have].
  memmove(text_ + have, text, n + 1);
}

void TextBuffer::AssignFrom(const TextBuffer &other) {
  // Assigning a buffer to itself leaves it unchanged.
  if (&other == this) return;
  if (other.text_ == nullptr) {
    if (text_ != nullptr) text_[0] = '\0';
    return;
  }
  Assign(other.text_);
}

uint32_t TextBuffer::Reserve(uint32_t n) {
  if (capacity_ < n) Grow(n + 100);
  return capacity_;
}

TextBuffer TextBuffer::CharAt(uint32_t i) const {
  TextBuffer one;
  if (text_ != nullptr && i < capacity_) {
    one.AssignChar(text_[i]);
  } else {
    // With no storage or an index out of range, the result is an empty text with storage of its
    // own.
    one.Assign("");
  }
  return one;
}

void TextBuffer::TrimRight() {
  if (text_ == nullptr) return;
  size_t n = strlen(text_);
  while (n > 0 && isspace(static_cast<unsigned char>(text_[n - 1]))) --n;
  // Trailing whitespace is cut in place; the capacity stays the same.
  text_[n] = '\0';
}

// Leaves the buffer as if newly constructed; the destructor runs this too.
void TextBuffer::Free() {
  free(text_);
  text_ = nullptr;
  capacity_ = 0;
}

bool NameMap::Lookup(const char *name, int32_t *value) const {
  // A linear walk of a singly linked list, so a lookup costs time in proportion to the number of
  // names.
  for (Entry *e = first_; e != nullptr; e = e->next) {
    if (strcmp(e->name.Text(), name) == 0) {
      *value = e->value;
      return true;
    }
  }
  return false;
}

void NameMap::Set(const char *name, int32_t value) {
  // Walking a pointer to each link lets a new entry be attached at the end, or to first_ when the
  // map is empty, with no special case.
  Entry **link = &first_;
  for (; *link != nullptr; link = &(*link)->next) {
    if (strcmp((*link)->name.Text(), name) == 0) {
      (*link)->value = value;
      return;
    }
  }
  // The entry keeps its own copy of name in its TextBuffer.
  Entry *entry = new Entry{nullptr, TextBuffer(), value};
  entry->name.Assign(name);
  *link = entry;
}

void NameMap::Clear() {
  while (first_ != nullptr) {
    Entry *next = first_->next;
    // Deleting an entry runs its TextBuffer destructor, which frees the name's copy.
    delete first_;
    first_ = next;
  }
}

PtrList::Node *PtrList::NewNode(Node *prev, Node *next, void *data) {
  if (freeNodes_ == nullptr) {
    // one allocation: the link to the previous block, then blockSize_ nodes
    size_t header = sizeof(Node);  // keeps the nodes aligned
    // The header slot is the size of a Node, so the nodes after it keep Node alignment; its first
    // pointer links to the previous block.
    char *block = static_cast<char *>(malloc(header + sizeof(Node) * blockSize_));
    *reinterpret_cast<void **>(block) = blocks_;
    blocks_ = block;
    Node *nodes = reinterpret_cast<Node *>(block + header);
    // Pushing the nodes in reverse leaves nodes[0] at the head of the free list, so nodes are
    // handed out in address order.
    for (int i = blockSize_ - 1; i >= 0; --i) {
      nodes[i].next = freeNodes_;
      freeNodes_ = &nodes[i];
    }
  }
  Node *node = freeNodes_;
  freeNodes_ = node->next;
  node->prev = prev;
  node->next = next;
  node->data = data;
  // count_ counts nodes in use, not free nodes or blocks.
  ++count_;
  return node;
}

void PtrList::FreeNode(Node *node) {
  node->next = freeNodes_;
  freeNodes_ = node;
  // When the last node in use comes back, every block is freed, so an empty list holds no memory
  // and the next add allocates a fresh block.
  if (--count_ == 0) RemoveAll();
}

PtrList::Node *PtrList::AddHead(void *data) {
  Node *node = NewNode(nullptr, head_, data);
  if (head_ != nullptr) {
    head_->prev = node;
  } else {
    tail_ = node;
  }
  head_ = node;
  return node;
}

PtrList::Node *PtrList::AddTail(void *data) {
  Node *node = NewNode(tail_, nullptr, data);
  if (tail_ != nullptr) {
    tail_->next = node;
  } else {
    head_ = node;
  }
  tail_ = node;
  return node;
}

void *PtrList::RemoveHead() {
  Node *node = head_;
  // data is read before FreeNode, which overwrites the node's link and may release the block that
  // holds it.
  void *data = node->data;
  head_ = node->next;
  if (head_ != nullptr) {
    head_->prev = nullptr;
  } else {
    tail_ = nullptr;
  }
  FreeNode(node);
  return data;
}

void *PtrList::RemoveTail() {
  Node *node = tail_;
  void *data = node->data;
  tail_ = node->prev;
  if (tail_ != nullptr) {
    tail_->next = nullptr;
  } else {
    head_ = nullptr;
  }
  FreeNode(node);
  return data;
}

// Frees blocks newest first by following the link at the start of each; any node still in the list
// is released with its block.
void PtrList::RemoveAll() {
  while (blocks_ != nullptr) {
    void *previous = *static_cast<void **>(blocks_);
    free(blocks_);
    blocks_ = previous;
  }
  head_ = tail_ = freeNodes_ = nullptr;
  count_ = 0;
}
