/*
 * Passes the project id and its message to the common sum.
 */
#include "TykRptProjectSum.h"

TykRptProjectSum::TykRptProjectSum(const OrkDString& aProjectId)
    : TykRptSum(aProjectId, "Illegal object in TykRptProjectSum::Execute\n")
{
}

TykRptProjectSum::~TykRptProjectSum() {}
