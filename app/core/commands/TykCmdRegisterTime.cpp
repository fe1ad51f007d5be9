#include "TykCmdRegisterTime.h"

#include "OrkArgs.h"
#include "OrkDate.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "TykDayHours.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdRegisterTime, "rt", "Register time used.",
                     "This command registers the time used on a project.\n"
                     "Usage: rt <date> <project id> <time spendt> <type>\n"
                     "type: n = normal time, o = overtime, p = paid overtime");

namespace {
// "n" and "o"; anything else, paid overtime included, books normal time,
// which is said once the hours are stored.
TykTimeType TypeOfAnswer(const OrkDString& aAnswer)
{
  return aAnswer == "o" ? TykOvertime : TykNormalTime;
}
} // namespace

// Everything, and a record of the same day and type, is checked before a
// record is made: refused hours, and zero hours, leave nothing behind that
// would block a later booking of the same day and type, and a refusal
// changes nothing.
int TykCmdRegisterTime::Execute(OrkArgs& aArgs)
{
  OrkDString dateText, id, hours, typeText;
  if (!aArgs.GetString("Date:", dateText, nullptr) || !aArgs.GetString("Project name: ", id, nullptr) ||
      !aArgs.GetString("Time spendt: ", hours, nullptr) ||
      !aArgs.GetString("Normal-/over time (n/o): ", typeText, nullptr) || !aArgs.TakesAll("rt"))
    return Failed;
  OrkTransaction transaction(TykTimeDB);
  if (!TykTimeDB.CheckWritable("register time"))
    return Failed;
  TykMdlProjectOrkHandle project;
  OrkRefusal found = TykMdlProject::Find(id, project);
  if (found.IsRefused())
    return Answer(found);
  TykMdlWeekOrkHandle ownWeek;
  OrkRefusal booking = TykDayHours::MayBook(project, ownWeek);
  if (booking.IsRefused())
    return Answer(booking);
  int type = TypeOfAnswer(typeText);
  OrkDate date;
  if (!date.SetDay(dateText)) {
    OrkIofPrintf("Illegal date.\n");
    return Failed;
  }
  TykDayHours dayHours;
  OrkRefusal read = dayHours.Read(hours);
  if (read.IsRefused())
    return Answer(read);
  if (dayHours.IsNone()) {
    OrkIofPrintf("%s\n", static_cast<const char*>(TykDayHours::NothingRegistered().Text()));
    return Done;
  }
  // Time is registered once a day and type: a day that has its record
  // keeps it.
  OrkRefusal once = TykMdlTimeRec::MayCreate(project, date, type);
  if (once.IsRefused())
    return Answer(once);
  TykMdlTimeRecOrkHandle record;
  OrkRefusal stored = dayHours.Store(record, project, date, type);
  if (stored.IsRefused())
    return Answer(stored);
  if (!transaction.Commit())
    return Failed;
  if (typeText != "n" && typeText != "o")
    OrkIofPrintf("Registered as normal time.\n");
  return Done;
}
