// Collects the week-projects it is run over, in order.
#ifndef TYKACTCOLLECTWP_H
#define TYKACTCOLLECTWP_H

#include "OrkAction.h"
#include "OrkHandle.h"

class TykMdlWeekProjectOrkHandle;

class TykActCollectWP : public OrkAction
{
public:
  TykActCollectWP();
  ~TykActCollectWP() override;
  bool Execute(OrkHandle& aObj) override;

  int Count() const { return TheWPs.Size(); }
  // The index-th week-project; a bad index stops the program.
  void GetWP(int aIndex, TykMdlWeekProjectOrkHandle& aOut);
  void GetWPs(OrkHandleOrkTmpArray& aOut) const { aOut = TheWPs; }

private:
  OrkHandleOrkTmpArray TheWPs;
};

#endif
