/*
 * Walks a list with a node pointer and a restart flag: Reset only sets the flag, and the next step
 * picks the end its direction starts from.
 */
#include "OrkDStringOrkListItr.h"

OrkDStringOrkListItr::OrkDStringOrkListItr(OrkDStringOrkList& list)
  : TheList(&list)
{
}

OrkDStringOrkListItr::~OrkDStringOrkListItr() = default;

bool OrkDStringOrkListItr::Reset()
{
  TheRestart = true;
  TheCurrent = nullptr;
  return true;
}

bool OrkDStringOrkListItr::Next()
{
  return Step(TheList->TheFirst, &Node::TheNext);
}

bool OrkDStringOrkListItr::Previous()
{
  return Step(TheList->TheLast, &Node::ThePrevious);
}

// One step of a walk: to restartAt after a reset, else along link.
bool OrkDStringOrkListItr::Step(Node* restartAt, Node* Node::*link)
{
  if (TheRestart) {
    TheCurrent = restartAt;
    TheRestart = false;
  } else if (TheCurrent) {
    // Past the last element the pointer becomes null and stays so; further steps return false
    // until a Reset.
    TheCurrent = TheCurrent->*link;
  }
  return TheCurrent != nullptr;
}

OrkDString* OrkDStringOrkListItr::Current() const
{
  return TheCurrent ? &TheCurrent->TheText : nullptr;
}
