/*
 * Writes the day comments of a week as blocks named by date, leaving out days without a comment.
 * Write passes the stream and the selected period to WriteAnnotations, which needs no state of its
 * own.
 */
#include "TykActDumpAnnotation.h"

#include "QamSaveStream.h"
#include "TykMdlWeek.h"

TykActDumpAnnotation::TykActDumpAnnotation() : TykActDump("TykActDumpAnnotation", "TykMdlWeek")
{
}

TykActDumpAnnotation::~TykActDumpAnnotation() {}

void TykActDumpAnnotation::Write(OrkHandle& aObj)
{
  TykMdlWeekOrkHandle week = aObj;
  WriteAnnotations(*TheStream, week, TheSelection.TheFrom, TheSelection.TheTo);
}

void TykActDumpAnnotation::WriteAnnotations(QamSaveStream& aStream, TykMdlWeekOrkHandle& aWeek,
                                            const OrkDate& aFrom, const OrkDate& aTo)
{
  OrkDate day;
  day.SetWeek(aWeek->WeekNo(), aWeek->Year());
  // The day number and the date advance together in the loop head, so a skipped day keeps them in
  // step. A bound that is not set leaves its side open, and both bound days are included.
  for (int weekDay = 1; weekDay <= 7; weekDay++, day.AddDays(1)) {
    if ((aFrom.IsSet() && day < aFrom) || (aTo.IsSet() && day > aTo))
      continue;
    OrkDString comment;
    aWeek->DayComment(weekDay, comment);
    if (comment.IsEmpty())
      continue;
    OrkDString date;
    day.Format(date, "${year}${month}${date}");
    aStream.BeginBlock("TykMdlAnnotation", date);
    aStream.Add("Remark", comment);
    aStream.EndBlock();
  }
}
