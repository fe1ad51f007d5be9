#include "TykCmdRegisterTime.h"

#include "OrkArgs.h"
#include "OrkDate.h"
#include "OrkIof.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykTransaction.h"

TYK_COMMAND_PROVIDER(TykCmdRegisterTime, "rt", "Register time used.",
                     "This command registers the time used on a project.\n"
                     "Usage: rt <date> <project id> <time spendt> <type>\n"
                     "type: n = normal time, o = overtime, p = paid overtime");

namespace {
// "n" and "o"; anything else, paid overtime included, books normal time.
int TypeOfAnswer(const OrkDString& aAnswer)
{
  if (aAnswer == "o")
    return 1;
  if (aAnswer != "n")
    OrkIofPrintf("Registered as normal time.\n");
  return 0;
}
} // namespace

// Hours, and a record of the same day and type, are checked before a record
// is made: refused hours, and zero hours, leave nothing behind that would
// block a later booking of the same day and type, and a refusal changes
// nothing.
int TykCmdRegisterTime::Execute(OrkArgs& aArgs)
{
  OrkDString dateText, id, hours, typeText;
  aArgs.GetString("Date:", dateText, nullptr);
  aArgs.GetString("Project name: ", id, nullptr);
  aArgs.GetString("Time spendt: ", hours, nullptr);
  aArgs.GetString("Normal-/over time (n/o): ", typeText, nullptr);
  TykTransaction transaction;
  TykMdlProjectOrkHandle project;
  if (!TykMdlProject::FindProject(id, project)) {
    OrkIofPrintf("Project %s not found.\n", (const char*)id);
    return 1;
  }
  int type = TypeOfAnswer(typeText);
  OrkDate date;
  if (!date.SetDate(dateText)) {
    OrkIofPrintf("Illegal date.\n");
    return 1;
  }
  int tenths = 0;
  if (!TykMdlTimeRec::TextToTenths(hours, tenths)) {
    OrkIofPrintf("Illegal hours: %s\n", static_cast<const char*>(hours));
    return 1;
  }
  if (tenths == 0) {
    OrkIofPrintf("Zero hours: nothing registered.\n");
    return 2;
  }
  TykMdlTimeRecOrkHandle record;
  if (TykMdlTimeRec::FindTimeRec(project, date, type, record)) {
    OrkIofPrintf("%s on %s for %s is registered already.\n", type == 1 ? "Overtime" : "Normal time",
                 static_cast<const char*>(id), static_cast<const char*>(dateText));
    return 1;
  }
  record.NewObject("TykMdlTimeRec", *project.Database());
  if (!record->Init(project, date, type)) {
    record.DeleteObject();
    OrkDString week;
    TykMdlWeek::WeekKey(date, week);
    OrkIofPrintf("The time cannot be filed in your week %s.\n", static_cast<const char*>(week));
    return 1;
  }
  return record->SetHours(hours) ? 2 : 1;
}
