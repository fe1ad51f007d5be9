// The week diary: run over the week-projects of one week, it gathers the
// week's day comments and the comments of its time records day by day,
// each day under its name.
#ifndef TYKACTCREATEDIARY_H
#define TYKACTCREATEDIARY_H

#include "OrkAction.h"
#include "OrkDString.h"

class TykMdlWeekProjectOrkHandle;
class WexTextFormatter;

class TykActCreateDiary : public OrkAction
{
public:
  TykActCreateDiary();
  ~TykActCreateDiary() override;
  bool Execute(OrkHandle& aObj) override;

  // Appends the day sections to the diary each time: call it once.
  void GetDiary(OrkDString& aOut);
  // True until a day heading has been written.
  bool IsEmpty() const { return TheEmpty; }

private:
  void WriteHeader(TykMdlWeekProjectOrkHandle& aWeekProject);
  void AddWeekProject(TykMdlWeekProjectOrkHandle& aWeekProject);
  // The commented records of one day, by type.
  void AddRecords(TykMdlWeekProjectOrkHandle& aWeekProject, int aDay, WexTextFormatter& aFormatter);
  void WriteDayHeading(int aDay, OrkDString& aSection);
  void WriteProjectLine(TykMdlWeekProjectOrkHandle& aWeekProject, OrkDString& aSection);

  OrkDString TheDiary;
  OrkDString TheDays[7];
  bool TheHeaderWritten;
  bool TheEmpty;
};

#endif
