/*
 * Keeps the week-projects that Execute is given and reports objects of another type as an error,
 * so that a caller can go through them by index afterwards.
 */
#include "TykActCollectWP.h"

#include "TykActUtil.h"
#include "TykMdlWeekProject.h"

TykActCollectWP::TykActCollectWP() {}

TykActCollectWP::~TykActCollectWP() {}

bool TykActCollectWP::Execute(OrkHandle& aObj)
{
  if (TykActAccepts(aObj, "TykMdlWeekProject", "Illegal object-type in TykActCollectWP::Execute.",
                    TykActWexError))
    TheWPs.Append(aObj);
  return true;
}

void TykActCollectWP::GetWP(int aIndex, TykMdlWeekProjectOrkHandle& aOut)
{
  aOut = TheWPs[aIndex];
}
