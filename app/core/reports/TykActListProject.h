// Lists the projects it is run over as "<name in the scope>\t- <description>".
#ifndef TYKACTLISTPROJECT_H
#define TYKACTLISTPROJECT_H

#include "OrkAction.h"
#include "OrkHandle.h"
#include "OrkTmpArray.h"

class TykActListProject : public OrkAction
{
public:
  TykActListProject();
  ~TykActListProject() override;
  bool Execute(OrkHandle& aObj) override;

  // The line of every project of the project library, in its order.
  static void ListAll(OrkDStringOrkTmpArray& aLines);

  // The library within which project names are taken.
  void SetScope(const OrkHandle& aLibrary) { TheScope = aLibrary; }
  // The list belongs to the caller.
  void SetNameList(OrkDStringOrkTmpArray* aList) { TheNameList = aList; }

private:
  OrkDStringOrkTmpArray* TheNameList;
  OrkHandle TheScope;
};

#endif
