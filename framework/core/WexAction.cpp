/*
 * Supplies an action's defaults: empty begin and end hooks, permission to run, and an Execute that
 * passes a non-null object on to ActionOn. Execute requires both flags to be clear on entry, so a
 * walk must end once one is set.
 */
#include "WexAction.h"

#include "WexHandle.h"

#include "OrkMonitor.h"

WexAction::~WexAction() = default;

void WexAction::BeginChildren(WexHandle&) {}

void WexAction::EndChildren(WexHandle&) {}

bool WexAction::CanExecute()
{
  return true;
}

bool WexAction::Execute(WexHandle& aObject)
{
  OrkRequire(!ExecuteFailed, "!ExecuteFailed( )");
  OrkRequire(!StopTraversal, "!StopTraversal( )");
  OrkRequire(!aObject.IsNull(), "!anObject.IsNull( )");
  return ActionOn(aObject);
}
