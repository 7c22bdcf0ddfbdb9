// A doubly linked list of object pointers; positions are opaque node pointers.
#pragma once
#include "framework/object.h"

using POSITION = struct CObListPosition *;

class CObList {
 public:
  explicit CObList(int blockSize = 10) : m_nBlockSize(blockSize) {}
  ~CObList() { RemoveAll(); }
  CObList(const CObList &) = delete;
  CObList &operator=(const CObList &) = delete;

  POSITION AddTail(CObject *object);
  CObject *RemoveHead();  // the list must not be empty
  void RemoveAt(POSITION position);
  void RemoveAll();
  POSITION Find(const CObject *object) const;

  POSITION GetHeadPosition() const;
  CObject *GetNext(POSITION &position) const;  // the object at position; position moves on
  int GetCount() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }

 private:
  struct Node {
    Node *next;
    Node *prev;
    CObject *data;
  };
  Node *m_pHead = nullptr;
  Node *m_pTail = nullptr;
  int m_nCount = 0;
  int m_nBlockSize;  // kept for the callers that size it; nodes are allocated one by one
};
