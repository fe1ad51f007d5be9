/*
 * Keeps strings in heap nodes chained both ways, with the pointers to both ends and the count kept
 * in step. Adding links a new node at one end. Removing, clearing and destroying all go through
 * Unlink, which mends the neighbours or the ends and frees the node.
 */
#include "OrkDStringOrkList.h"

#include "OrkAssert.h"
#include "OrkDStringOrkListItr.h"

OrkDStringOrkList::OrkDStringOrkList() = default;

OrkDStringOrkList::OrkDStringOrkList(const OrkDStringOrkList& other)
{
  *this = other;
}

OrkDStringOrkList::~OrkDStringOrkList()
{
  Clear();
}

OrkDStringOrkList& OrkDStringOrkList::operator=(const OrkDStringOrkList& other)
{
  // Self-assignment must leave here, as Clear would free the nodes about to be copied.
  if (this == &other)
    return *this;
  Clear();
  for (Node* node = other.TheFirst; node; node = node->TheNext)
    Append(node->TheText);
  return *this;
}

bool OrkDStringOrkList::Append(const OrkDString& text)
{
  Node* node = new Node{nullptr, TheLast, text};
  if (TheLast)
    TheLast->TheNext = node;
  else
    TheFirst = node;
  TheLast = node;
  ++TheCount;
  return true;
}

bool OrkDStringOrkList::Prepend(const OrkDString& text)
{
  Node* node = new Node{TheFirst, nullptr, text};
  if (TheFirst)
    TheFirst->ThePrevious = node;
  else
    TheLast = node;
  TheFirst = node;
  ++TheCount;
  return true;
}

bool OrkDStringOrkList::RemoveFirst()
{
  return Unlink(TheFirst);
}

bool OrkDStringOrkList::RemoveLast()
{
  return Unlink(TheLast);
}

bool OrkDStringOrkList::Remove(OrkDStringOrkListItr& itr)
{
  // A node of another list would be unlinked from the wrong chain.
  OrkAssertExp(itr.TheList == this);
  Node* node = itr.TheCurrent;
  // The iterator lets go before the node is freed, so it never steps from a deleted node.
  itr.TheCurrent = nullptr;
  return Unlink(node);
}

void OrkDStringOrkList::Clear()
{
  while (RemoveFirst()) {
  }
}

bool OrkDStringOrkList::Unlink(Node* node)
{
  // Null comes from an empty list, which is what ends the loop in Clear, or from an iterator on no
  // element.
  if (!node)
    return false;
  if (node->ThePrevious)
    node->ThePrevious->TheNext = node->TheNext;
  else
    TheFirst = node->TheNext;
  if (node->TheNext)
    node->TheNext->ThePrevious = node->ThePrevious;
  else
    TheLast = node->ThePrevious;
  delete node;
  --TheCount;
  return true;
}
