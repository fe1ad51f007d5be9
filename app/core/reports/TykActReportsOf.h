// The all-items form of a period report: run over a library (projects or
// persons), it writes the report of each item and joins those that found
// hours in the period, each after a blank line.
#ifndef TYKACTREPORTSOF_H
#define TYKACTREPORTSOF_H

#include "JupPageHeads.h"
#include "OrkAction.h"
#include "OrkDate.h"
#include "OrkDString.h"
#include "TykActUtil.h"

template <class Report, class ItemHandle>
class TykActReportsOf : public OrkAction
{
public:
  ~TykActReportsOf() override {}

  bool Execute(OrkHandle& aObj) override
  {
    // A report of every item keeps none of the items loaded: a project's
    // record lists all its time records.
    TykLoadedGuard loaded(aObj);
    if (!TykActAccepts(aObj, TheType, TheMessage, TykActWexError))
      return true;
    ItemHandle item = aObj;
    Report report;
    report.SetDateFrom(TheDateFrom);
    report.SetDateTo(TheDateTo);
    report.CreateReport(item);
    if (report.IsEmpty())
      return true;
    OrkDString text;
    report.GetReport(text);
    JupPageHeads heads;
    report.GetPageHeads(heads);
    TheText += "\n\n";
    TheHeads.Append(heads, TheText, text);
    TheText += text;
    return true;
  }

  void SetDateFrom(const OrkDate& aDate) { TheDateFrom = aDate; }
  void SetDateTo(const OrkDate& aDate) { TheDateTo = aDate; }
  void GetReport(OrkDString& aOut) const { aOut = TheText; }
  // The column headers of the reports, each for the pages of its own.
  void GetPageHeads(JupPageHeads& aOut) const { aOut = TheHeads; }

protected:
  // aType is the class of the items, aMessage reports any other object.
  TykActReportsOf(const char* aType, const char* aMessage) : TheType(aType), TheMessage(aMessage) {}

private:
  const char* TheType;
  const char* TheMessage;
  OrkDate TheDateFrom;
  OrkDate TheDateTo;
  OrkDString TheText;
  JupPageHeads TheHeads;
};

#endif
