// Collects the handle of every stored object it is run on.
#ifndef WEXACTCOLLECTOBJECTS_H
#define WEXACTCOLLECTOBJECTS_H

#include "OrkAction.h"
#include "OrkHandle.h"

class WexActCollectObjects : public OrkAction
{
public:
  // The list is not owned.
  void SetList(OrkHandleOrkTmpArray& aList) { TheList = &aList; }
  bool Execute(OrkHandle& aObject) override;

private:
  OrkHandleOrkTmpArray* TheList = nullptr;
};

#endif
