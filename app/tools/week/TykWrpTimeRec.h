// One cell of the week sheet (the hours of one project, day and kind of
// time) and the time-record editor. An empty cell holds only the key of
// its record and makes the record when hours are first entered; a record
// whose hours become zero, or whose cell is emptied, goes again.
#ifndef TYKWRPTIMEREC_H
#define TYKWRPTIMEREC_H

#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeekProject.h"
#include "WexWrp.h"

#include "OrkDate.h"

class TykWrpTimeRec : public WexWrp
{
public:
  TykWrpTimeRec();
  WEX_TYPE_NAMES(TykWrpTimeRec, WexWrp)

  // The record's place: project, day (00:00), kind, and the login of the
  // week's owner, for whom the record is looked up and made.
  void SetRecordKey(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType,
                    const OrkDString& aOwner);
  // The row of a cell of the week sheet, where its record is found without
  // a search through the owner's weeks at every refresh.
  void SetRow(const TykMdlWeekProjectOrkHandle& aRow) { TheKeyRow = aRow; }
  // Also tells the widgets that show the comment.
  void RefreshAttributes() override;

  void SetHours(WexCBArgs& aArgs);
  void Hours(WexCBArgs& aArgs);
  // The hours without the comment mark, for the record's editor, which
  // shows the comment itself.
  void PlainHours(WexCBArgs& aArgs);
  void OpenTREditor(WexCBArgs& aArgs);
  void HasTimeRec(WexCBArgs& aArgs);
  void Comment(WexCBArgs& aArgs);
  void SetComment(WexCBArgs& aArgs);
  void Date(WexCBArgs& aArgs);
  void Project(WexCBArgs& aArgs);

private:
  // The bound record; false when the cell is empty.
  bool Record(TykMdlTimeRecOrkHandle& aOut);
  // Binds the owner's record of the key when one exists, or takes the key
  // from the bound record when it is unset; needs a transaction on the time
  // database.
  void BindExisting();
  void TakeKeyFrom(TykMdlTimeRecOrkHandle& aRecord);
  // What the cell shows: the hours, marked "." in front when commented and
  // asked for.
  void ShownText(TykMdlTimeRecOrkHandle& aRecord, OrkDString& aOut, bool aMarked = true);
  // The hours of the bound record.
  void AnswerHours(WexCBArgs& aArgs, bool aMarked);

  TykMdlProjectOrkHandle TheKeyProject;
  OrkDate TheKeyDate;
  int TheKeyType;
  OrkDString TheKeyOwner;
  TykMdlWeekProjectOrkHandle TheKeyRow;
};

WEX_DECLARE_HANDLE(TykWrpTimeRec, WexWrpWexHandle);

#endif
