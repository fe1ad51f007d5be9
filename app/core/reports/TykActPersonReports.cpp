/*
 * Binds the shared loop of per-item reports to persons.
 */
#include "TykActPersonReports.h"

TykActPersonReports::TykActPersonReports()
  : TykActReportsOf("TykMdlPerson", "Illegal object-type in TykActPersonReports::Execute.")
{
}

TykActPersonReports::~TykActPersonReports() {}
