// Collects the aspect id of every attribute it is run on.
#ifndef WEXACTGETASPECTS_H
#define WEXACTGETASPECTS_H

#include "WexId.h"

#include "OrkAction.h"

class WexActGetAspects : public OrkAction
{
public:
  // The list is not owned.
  void SetIdList(WexIdOrkTmpArray& aList) { TheIdList = &aList; }
  bool Execute(OrkHandle& aObject) override;

private:
  WexIdOrkTmpArray* TheIdList = nullptr;
};

#endif
