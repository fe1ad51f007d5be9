// Collects the names, relative to a scope, of the stored objects it is run
// on.
#ifndef WEXACTGETNAMES_H
#define WEXACTGETNAMES_H

#include "OrkAction.h"
#include "OrkHandle.h"
#include "OrkTmpArray.h"

class WexActGetNames : public OrkAction
{
public:
  // The list is not owned.
  void SetNameList(OrkDStringOrkTmpArray& aList) { TheNameList = &aList; }
  void SetScope(const OrkHandle& aScope) { TheScope = aScope; }
  bool Execute(OrkHandle& aObject) override;

protected:
  void AppendName(OrkHandle& aObject);

  OrkDStringOrkTmpArray* TheNameList = nullptr;
  OrkHandle TheScope;
};

#endif
