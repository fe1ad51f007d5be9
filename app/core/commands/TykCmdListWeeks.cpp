/*
 * Prints the item names of the current user's week library, in a transaction left uncommitted
 * because nothing is changed.
 */
#include "TykCmdListWeeks.h"

#include "OrkArgs.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdListWeeks, "lw", "List registered weeks.",
                     "This command lists all registered weeks in the database.\nUsage: lw");

// A current user who is no person has no weeks to list.
int TykCmdListWeeks::Execute(OrkArgs& aArgs)
{
  if (!aArgs.TakesAll("lw"))
    return Failed;
  OrkTransaction transaction(TykTimeDB);
  WexModelOrkHandle weeks;
  TykMdlWeek::GetWeekLib(weeks);
  OrkDStringOrkTmpArray keys;
  // With a null library the keys stay empty and the command still returns Done.
  if (!weeks.IsNull())
    weeks->GetLibItemNames(keys);
  OrkIofPrintLines(keys);
  return Done;
}
