// The project list: one line per project it is run over, marked C when
// closed and * when billable.
#ifndef TYKACTCREATEPROJECTLIST_H
#define TYKACTCREATEPROJECTLIST_H

#include "OrkAction.h"
#include "OrkTmpArray.h"

class TykActCreateProjectList : public OrkAction
{
public:
  TykActCreateProjectList();
  ~TykActCreateProjectList() override;
  bool Execute(OrkHandle& aObj) override;

  void GetList(OrkDStringOrkTmpArray& aOut) const { aOut = TheLines; }

private:
  OrkDStringOrkTmpArray TheLines;
};

#endif
