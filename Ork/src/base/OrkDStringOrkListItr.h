// Iterator over an OrkDStringOrkList. A walk starts with Reset; Next then
// yields the elements from the first, Previous from the last.
#ifndef ORKDSTRINGORKLISTITR_H
#define ORKDSTRINGORKLISTITR_H

#include "OrkDStringOrkList.h"

class OrkDStringOrkListItr
{
public:
  explicit OrkDStringOrkListItr(OrkDStringOrkList& list);
  virtual ~OrkDStringOrkListItr();

  bool Reset();
  bool Next();
  bool Previous();
  OrkDString* Current() const;

private:
  friend class OrkDStringOrkList;
  typedef OrkDStringOrkList::Node Node;

  bool Step(Node* restartAt, Node* Node::*link);

  OrkDStringOrkList* TheList;
  Node* TheCurrent = nullptr;
  bool TheRestart = false;
};

#endif
