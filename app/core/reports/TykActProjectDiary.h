// The project diary: the current user's commented time records of one
// project in a period, oldest first, under a heading with the project's
// data.
#ifndef TYKACTPROJECTDIARY_H
#define TYKACTPROJECTDIARY_H

#include "OrkAction.h"
#include "OrkArray.h"
#include "OrkDate.h"
#include "TykDiaryEntry.h"

class TykMdlProjectOrkHandle;

class TykActProjectDiary : public OrkAction
{
public:
  TykActProjectDiary();
  ~TykActProjectDiary() override;
  // Collects a record of the period, of the current user, with a comment.
  bool Execute(OrkHandle& aObj) override;

  void SetDateFrom(const OrkDate& aDate) { TheDateFrom = aDate; }
  void SetDateTo(const OrkDate& aDate) { TheDateTo = aDate; }
  // Collects the project's records and, the first time only, writes the
  // diary; a null project stops the program. Needs a transaction.
  void CreateDiary(const TykMdlProjectOrkHandle& aProject);
  void GetDiary(OrkDString& aOut) const { aOut = TheDiary; }
  bool IsEmpty() const { return TheEntries.Size() == 0; }

private:
  TykActProjectDiary(const TykActProjectDiary&) = delete;
  TykActProjectDiary& operator=(const TykActProjectDiary&) = delete;

  void WriteDiary(TykMdlProjectOrkHandle& aProject);
  // Records of the same moment keep the order in which they were met.
  void WriteEntries();

  OrkDate TheDateFrom;
  OrkDate TheDateTo;
  OrkDString TheDiary;
  OrkArray<TykDiaryEntry*> TheEntries;
};

#endif
