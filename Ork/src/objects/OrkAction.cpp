/*
 * Supplies the fallback for actions without their own Execute: an error message and false.
 */
#include "OrkAction.h"

#include "OrkMonitor.h"

OrkAction::~OrkAction() {}

bool OrkAction::Execute(OrkHandle&)
{
  OrkError("No action performed.\n");
  return false;
}
