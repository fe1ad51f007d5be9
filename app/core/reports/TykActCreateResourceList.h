// The resource lines of the project report: run over a project's
// resources, one line each with the person's login and rates.
#ifndef TYKACTCREATERESOURCELIST_H
#define TYKACTCREATERESOURCELIST_H

#include "OrkAction.h"
#include "OrkDString.h"

class TykActCreateResourceList : public OrkAction
{
public:
  TykActCreateResourceList();
  ~TykActCreateResourceList() override;
  bool Execute(OrkHandle& aObj) override;

  void GetList(OrkDString& aOut) const { aOut = TheList; }

private:
  OrkDString TheList;
};

#endif
