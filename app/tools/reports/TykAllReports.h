// The text of the reports of every item of a library over a period, in a
// text window named "<name>_<from>-<to>.rpt" in the current user's report
// directory (no file name when the current user is no person).
#ifndef TYKALLREPORTS_H
#define TYKALLREPORTS_H

#include "OrkDate.h"
#include "OrkTransaction.h"
#include "TykMdlPerson.h"
#include "TykToolUtil.h"
#include "TykUtil.h"

template <class Reports>
void TykAllReports(const char* aName, void aLibrary(WexModelOrkHandle&), const OrkDate& aFrom, const OrkDate& aTo)
{
  OrkTransaction transaction(TykTimeDB);
  OrkDString user, fileName;
  TykCurrentUser(user);
  TykMdlPersonOrkHandle person;
  if (TykMdlPerson::FindPerson(user, person)) {
    OrkDString name;
    name.Format("%s_%s-%s", aName, static_cast<const char*>(TykDayText(aFrom)),
                static_cast<const char*>(TykDayText(aTo)));
    TykReportFileName(name, "rpt", fileName);
  }
  Reports reports;
  reports.SetDateFrom(aFrom);
  reports.SetDateTo(aTo);
  WexModelOrkHandle library;
  aLibrary(library);
  library->ForEachLibItem(reports);
  OrkDString text;
  reports.GetReport(text);
  JupPageHeads heads;
  reports.GetPageHeads(heads);
  TykOpenText(text, fileName, heads);
}

#endif
