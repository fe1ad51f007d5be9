/*
 * Books hours on a project from four answers: date, project, hours and type. The project, the
 * right to book, the date and the hours are checked in that order, and TykDayHours then makes the
 * registration. The first refusal ends the command before the commit, so it is the only one told.
 */
#include "TykCmdRegisterTime.h"

#include "OrkArgs.h"
#include "OrkDate.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "TykDayHours.h"
#include "TykMdlProject.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdRegisterTime, "rt", "Register time used.",
                     "This command registers the time used on a project.\n"
                     "Usage: rt <date> <project id> <time spendt> <type>\n"
                     "type: n = normal time, o = overtime, p = paid overtime");

// Everything is checked before a record is made, by the day's rule of a
// registration (TykDayHours::Register): refused hours, and zero hours,
// leave nothing behind, and a refusal changes nothing.
int TykCmdRegisterTime::Execute(OrkArgs& aArgs)
{
  OrkDString dateText, id, hours, typeText;
  if (!aArgs.GetString("Date:", dateText, nullptr) || !aArgs.GetString("Project name: ", id, nullptr) ||
      !aArgs.GetString("Time spendt: ", hours, nullptr) ||
      !aArgs.GetString("Normal-/over time (n/o): ", typeText, nullptr) || !aArgs.TakesAll("rt"))
    return Failed;
  // Opened after the questions, so no transaction is held while a prompt waits for its answer.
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
  int type = TykDayHours::TypeOfAnswer(typeText);
  OrkDate date;
  if (!date.SetDay(dateText)) {
    OrkIofPrintf("Illegal date.\n");
    return Failed;
  }
  TykDayHours dayHours;
  // Read must come before Register, which is not given the hours text and works from what dayHours
  // took from it.
  OrkRefusal read = dayHours.Read(hours);
  if (read.IsRefused())
    return Answer(read);
  OrkRefusal registered = dayHours.Register(project, date, type);
  if (registered.IsRefused())
    return Answer(registered);
  // Zero hours count as success: the user is told, and Done is returned without a commit.
  if (dayHours.RegisteredNothing()) {
    OrkIofPrintf("%s\n", static_cast<const char*>(TykDayHours::NothingRegistered().Text()));
    return Done;
  }
  if (!transaction.Commit())
    return Failed;
  // Printed only after the commit, so the note never goes with a booking that failed.
  OrkDString note = TykDayHours::TypeNote(typeText);
  if (!note.IsEmpty())
    OrkIofPrintf("%s\n", static_cast<const char*>(note));
  return Done;
}
