// Hours of one row of a period report, by type, in tenths of an hour: the
// common part of a person's row (project report) and a project's row
// (person report). Run over time records, it counts each by its type.
#ifndef TYKRPTSUM_H
#define TYKRPTSUM_H

#include "OrkAction.h"
#include "OrkDString.h"
#include "TykMdlTimeRec.h"

class TykRptSum : public OrkAction
{
public:
  ~TykRptSum() override;
  // Counts a time record; anything else is reported and gives false.
  bool Execute(OrkHandle& aObj) override;
  void Add(const TykMdlTimeRec& aRecord) { Count(aRecord.Type(), aRecord.Hours()); }

  int NormalTime() const { return TheNormalTime; }
  int OverTime() const { return TheOverTime; }
  int PaidOverTime() const { return ThePaidOverTime; }
  int TotalTime() const { return TheNormalTime + TheOverTime + ThePaidOverTime; }
  // The person id or project id of the row.
  const OrkDString& Id() const { return TheId; }

protected:
  // aMessage reports an object that is not a time record.
  TykRptSum(const OrkDString& aId, const char* aMessage);
  // Adds the hours to the sum of the type; other types count nothing.
  virtual void Count(int aType, int aTenths);

  OrkDString TheId;

private:
  const char* TheMessage;
  int TheNormalTime;
  int TheOverTime;
  int ThePaidOverTime;
};

class OrkDate;

// Whether a record's date lies in [aFrom, aTo], compared to the second: an
// unset from admits every date, an unset to none.
bool TykRptInPeriod(const OrkDate& aDate, const OrkDate& aFrom, const OrkDate& aTo);

// The time record an action is run on, when it lies in the period; any
// other object is reported with aMessage. False for both.
bool TykRptRecordInPeriod(OrkHandle& aObj, const char* aMessage, const OrkDate& aFrom,
                          const OrkDate& aTo, TykMdlTimeRecOrkHandle& aOut);

// Index of the row of that id in an array of row pointers, -1 when none.
template <class Sums>
int TykRptFindSum(const Sums& aSums, const OrkDString& aId)
{
  for (int i = 0; i < aSums.Size(); i++)
    if (aSums[i]->Id() == aId)
      return i;
  return -1;
}

// Deletes the rows an array of row pointers owns and empties it.
template <class Sums>
void TykRptDeleteSums(Sums& aSums)
{
  for (int i = 0; i < aSums.Size(); i++)
    delete aSums[i];
  aSums.SetSize(0);
}

#endif
