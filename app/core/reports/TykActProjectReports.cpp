/*
 * Binds the shared loop of per-item reports to projects.
 */
#include "TykActProjectReports.h"

TykActProjectReports::TykActProjectReports()
  : TykActReportsOf("TykMdlProject", "Illegal object-type in TykActProjectReports::Execute.")
{
}

TykActProjectReports::~TykActProjectReports() {}
