// Doubly linked list of strings, walked with OrkDStringOrkListItr.
#ifndef ORKDSTRINGORKLIST_H
#define ORKDSTRINGORKLIST_H

#include "OrkDString.h"

class OrkDStringOrkListItr;

class OrkDStringOrkList
{
public:
  OrkDStringOrkList();
  OrkDStringOrkList(const OrkDStringOrkList& other);
  virtual ~OrkDStringOrkList();
  OrkDStringOrkList& operator=(const OrkDStringOrkList& other);

  bool Append(const OrkDString& text);
  bool Prepend(const OrkDString& text);
  bool RemoveFirst();
  bool RemoveLast();
  // Removes the iterator's current element; the iterator's walk ends there.
  bool Remove(OrkDStringOrkListItr& itr);
  void Clear();
  bool HasItems() const { return TheCount > 0; }
  int Count() const { return TheCount; }

private:
  friend class OrkDStringOrkListItr;
  struct Node
  {
    Node* TheNext;
    Node* ThePrevious;
    OrkDString TheText;
  };

  bool Unlink(Node* node);

  Node* TheFirst = nullptr;
  Node* TheLast = nullptr;
  int TheCount = 0;
};

#endif
