// The object list.
#include "framework/coblist.h"

namespace {
template <typename Node>
Node *NodeOf(POSITION p) { return reinterpret_cast<Node *>(p); }
}  // namespace

POSITION CObList::AddTail(CObject *object) {
  Node *n = new Node{nullptr, m_pTail, object};
  if (m_pTail != nullptr) m_pTail->next = n; else m_pHead = n;
  m_pTail = n;
  ++m_nCount;
  return reinterpret_cast<POSITION>(n);
}

CObject *CObList::RemoveHead() {
  CObject *object = m_pHead->data;
  RemoveAt(reinterpret_cast<POSITION>(m_pHead));
  return object;
}

void CObList::RemoveAt(POSITION position) {
  Node *n = NodeOf<Node>(position);
  if (n->prev != nullptr) n->prev->next = n->next; else m_pHead = n->next;
  if (n->next != nullptr) n->next->prev = n->prev; else m_pTail = n->prev;
  delete n;
  --m_nCount;
}

void CObList::RemoveAll() {
  while (m_pHead != nullptr) RemoveAt(reinterpret_cast<POSITION>(m_pHead));
}

POSITION CObList::Find(const CObject *object) const {
  for (Node *n = m_pHead; n != nullptr; n = n->next) {
    if (n->data == object) return reinterpret_cast<POSITION>(n);
  }
  return nullptr;
}

POSITION CObList::GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pHead); }

CObject *CObList::GetNext(POSITION &position) const {
  Node *n = NodeOf<Node>(position);
  position = reinterpret_cast<POSITION>(n->next);
  return n->data;
}
