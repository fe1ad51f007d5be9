// The figures of the ten-day hours form of one person and one decenal (a
// third of a month): run over the person's week-projects of the weeks that
// hold the decenal's days, it keeps one row per project in the order in
// which the projects are met. It writes them as a 96-column text too.
#ifndef TYKACTCREATEDECENAL_H
#define TYKACTCREATEDECENAL_H

#include "JupPageHeads.h"
#include "OrkAction.h"
#include "OrkArray.h"
#include "TykDecenalProject.h"
#include "TykMdlPerson.h"

class TykActCreateDecenal : public OrkAction
{
public:
  TykActCreateDecenal();
  ~TykActCreateDecenal() override;
  // Counts a week-project's records of the decenal's days; running before
  // SetPeriod stops the program.
  bool Execute(OrkHandle& aObj) override;

  // Decenal 1 to 3, month 1 to 12 and the year as the weeks store it (two
  // digits); other values stop the program.
  void SetPeriod(int aDecenal, int aMonth, int aYear);
  void SetPerson(const TykMdlPersonOrkHandle& aPerson) { ThePerson = aPerson; }
  // Sets the person and runs over the week-projects of the person's weeks
  // that hold a day of the decenal. Needs a transaction.
  void Collect(const TykMdlPersonOrkHandle& aPerson);

  int Month() const { return TheMonth; }
  int Decenal() const { return TheDecenal; }
  int Year() const { return TheYear; }
  void GetPerson(TykMdlPersonOrkHandle& aOut) const { aOut = ThePerson; }
  int NumberOfProjects() const { return _DecenalProject.Size(); }
  // A bad index stops the program.
  TykDecenalProject* GetDecenalProject(int aIndex) const { return _DecenalProject[aIndex]; }
  // The cell's hours added over all rows.
  int SumTime(int aCell) const;
  // No row has hours.
  bool IsEmpty() const;
  // The text form; needs a transaction.
  void GetReport(OrkDString& aOut) const;
  // The same with its column header, for every page of the printed form.
  void GetReport(OrkDString& aOut, JupPageHeads& aHeads) const;

private:
  TykActCreateDecenal(const TykActCreateDecenal&) = delete;
  TykActCreateDecenal& operator=(const TykActCreateDecenal&) = delete;

  TykDecenalProject* FindDecenalProject(const OrkHandle& aProject);
  void AppendCaption(OrkDString& aText) const;
  void AppendRow(OrkDString& aText, TykDecenalProject& aRow) const;
  void AppendTypeLine(OrkDString& aText, TykDecenalProject& aRow, int aType) const;
  void AppendSum(OrkDString& aText) const;

  int TheMonth;
  int TheDecenal;
  int TheYear;
  OrkArray<TykDecenalProject*> _DecenalProject;
  TykMdlPersonOrkHandle ThePerson;
};

#endif
