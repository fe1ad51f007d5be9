/*
 * Connects the controls of a project window to the project bound to it. A callback reaches that
 * project through ProjectAccess and answers in the argument block it was given. Changes to the
 * flags and the resources hand the model's answer to Takes, together with the aspect under which
 * RefreshAttributes announces the same field. The report and the diary share RunReport and the
 * inherited period, which has to pass FixPeriod before its dates are used. The callbacks that need
 * an answer without a project test the result of With.
 */
#include "TykWrpProject.h"

#include "TykActCollectTR.h"
#include "TykActProjectDiary.h"
#include "TykAssocDefs.h"
#include "TykIdPerson.h"
#include "TykIdPersonTools.h"
#include "TykIdProject.h"
#include "TykIdResource.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykModelAccess.h"
#include "TykToolUtil.h"
#include "WexActCollectObjects.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpProject)

namespace {
using ProjectAccess = TykModelAccess<TykMdlProjectOrkHandle>;

// The model hands the number out through a reference, while ReadNumber and WriteNumber take a
// function that returns it; this turns the one into the other. The result is 0 if the model leaves
// the reference untouched.
int CustNumberOf(TykMdlProject& aProject)
{
  int number = 0;
  aProject.CustNumber(number);
  return number;
}

OrkDString IdOf(TykMdlProjectOrkHandle& aProject)
{
  OrkDString id;
  aProject->ProjectId(id);
  return id;
}

// "Project_<id>_<from>-<to>", the base name of the report and the diary.
OrkDString ReportName(TykMdlProjectOrkHandle& aProject, const OrkDate& aFrom, const OrkDate& aTo)
{
  OrkDString name;
  // The texts are temporaries that live until this statement ends, so Format may read them but no
  // pointer to them may be kept. Project P7 from 1 to 31 March 2024 gives
  // "Project_P7_240301-240331".
  name.Format("Project_%s_%s-%s", static_cast<const char*>(IdOf(aProject)),
              static_cast<const char*>(TykDayText(aFrom)), static_cast<const char*>(TykDayText(aTo)));
  return name;
}

// Runs a period report of the project: the warning when it found nothing,
// else its text in a text window; aGet gives the text and the headers of
// its columns.
template <class Report, class Create, class Get>
void RunReport(TykMdlProjectOrkHandle& aProject, const OrkDate& aFrom, const OrkDate& aTo, Create aCreate,
               Get aGet, const WexId& aEmpty, const char* aExtension, WexCBArgs& aArgs)
{
  Report report;
  // The period goes in before aCreate runs on the project, and IsEmpty has a meaning only after
  // that.
  report.SetDateFrom(aFrom);
  report.SetDateTo(aTo);
  (report.*aCreate)(aProject);
  if (report.IsEmpty()) {
    TykSetStatus(aArgs, aEmpty, WexSeverity::Warning, "ProjectId", IdOf(aProject));
    return;
  }
  OrkDString text;
  // Stays as constructed when aGet does not fill it, as with the diary.
  JupPageHeads heads;
  aGet(report, text, heads);
  TykOpenReport(text, ReportName(aProject, aFrom, aTo), aExtension, heads);
}
} // namespace

TykWrpProject::TykWrpProject()
{
  WEX_CALLBACKS(TykWrpProject,
    WEX_ON("TykProjectId", ProjectId),
    WEX_ON("TykProjectDescr", Description),
    WEX_ON("TykSetProjectDescr", SetDescription),
    WEX_ON("TykProjectRemarks", Remarks),
    WEX_ON("TykSetProjectRemarks", SetRemarks),
    WEX_ON("TykProjectCustNumber", CustNumber),
    WEX_ON("TykProjectCreationDate", CreationDate),
    WEX_ON("TykProjectSetCustNumber", SetCustNumber),
    WEX_ON("TykProjectBillable", Billable),
    WEX_ON("TykProjectSetBillable", SetBillable),
    WEX_ON("TykProjectClosed", Closed),
    WEX_ON("TykProjectSetClosed", SetClosed),
    WEX_ON("TykProjectReport", GeneReport),
    WEX_ON("TykProjectDiary", GeneDiary),
    WEX_ON("TykProjectResources", Resources),
    WEX_ON("TykNewProjectResource", NewResource));
}

void TykWrpProject::RefreshAttributes()
{
  const WexId* aspects[] = {&TykIdAspectProjectDescr,   &TykIdAspectProjectCustno, &TykIdAspectProjectBillable,
                            &TykIdAspectProjectRemarks, &TykIdAspectProjectTime,   &TykIdAspectResourceList,
                            &TykIdAspectProjectClosed,  &TykIdAspectProjectCreation};
  for (const WexId* aspect : aspects)
    NotifyChanged(*aspect);
  // TykWrpRpt declares no refresh of its own, so this reaches the one it inherits.
  TykWrpRpt::RefreshAttributes();
}

void TykWrpProject::ProjectId(WexCBArgs& aArgs)
{
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) { aArgs.SetValue(IdOf(aProject)); });
}

void TykWrpProject::Description(WexCBArgs& aArgs)
{
  ProjectAccess::ReadText(*this, aArgs, &TykMdlProject::Description);
}

void TykWrpProject::SetDescription(WexCBArgs& aArgs)
{
  ProjectAccess::WriteText(*this, aArgs, &TykMdlProject::SetDescription, TykIdAspectProjectDescr,
                           &TykMdlProject::Description);
}

void TykWrpProject::Remarks(WexCBArgs& aArgs)
{
  ProjectAccess::ReadText(*this, aArgs, &TykMdlProject::Remarks);
}

void TykWrpProject::SetRemarks(WexCBArgs& aArgs)
{
  ProjectAccess::WriteText(*this, aArgs, &TykMdlProject::SetRemarks, TykIdAspectProjectRemarks,
                           &TykMdlProject::Remarks);
}

void TykWrpProject::CustNumber(WexCBArgs& aArgs)
{
  // The format puts a blank on each side of the number: 42 is shown as " 42 ".
  ProjectAccess::ReadNumber<TykMdlProject>(*this, aArgs, CustNumberOf, " %d ");
}

void TykWrpProject::SetCustNumber(WexCBArgs& aArgs)
{
  ProjectAccess::WriteNumber<TykMdlProject>(*this, aArgs, &TykMdlProject::SetCustNumber, TykIdAspectProjectCustno,
                                            CustNumberOf);
}

void TykWrpProject::CreationDate(WexCBArgs& aArgs)
{
  bool bound = ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    OrkDate created;
    aProject->CreationDate(created);
    // The return leaves the lambda alone. As the lambda returns nothing, With cannot tell this
    // early end from a full run, and the blanks below do not replace "N/A".
    if (!created.IsSet()) {
      aArgs.SetValue("N/A");
      return;
    }
    OrkDString format, text, creator;
    aArgs.GetArgs(0, format);
    // A missing argument 0 leaves the format empty, and the null pointer then asks the date for
    // its default form instead of formatting by an empty pattern.
    created.Format(text, format.IsEmpty() ? nullptr : static_cast<const char*>(format));
    aProject->Creator(creator);
    text += " (";
    text += creator;
    text += ")";
    aArgs.SetValue(text);
  });
  // Blanks mean that there is no project, "N/A" that the project has no creation date.
  if (!bound)
    aArgs.SetValue("   ");
}

void TykWrpProject::Billable(WexCBArgs& aArgs)
{
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    bool billable = false;
    aProject->IsBillable(billable);
    aArgs.SetBoolValue(billable);
  });
}

void TykWrpProject::SetBillable(WexCBArgs& aArgs)
{
  bool bound = ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    Takes(aProject->ToggleBillable(), aArgs, TykIdAspectProjectBillable);
  });
  // Without a project nothing can be toggled, but the control still gets an outcome: whether the
  // user may edit projects at all, reported under the same aspect.
  if (!bound)
    Takes(TykMdlProject::MayEdit(), aArgs, TykIdAspectProjectBillable);
}

void TykWrpProject::Closed(WexCBArgs& aArgs)
{
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) { aArgs.SetBoolValue(aProject->ClosedFlag()); });
}

void TykWrpProject::SetClosed(WexCBArgs& aArgs)
{
  // Unlike the billable flag, this one takes the value the control sends, so sending the same
  // value twice does not flip it back.
  bool closed = false;
  aArgs.GetBoolValue(closed);
  bool bound = ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    Takes(aProject->SetClosedFlag(closed), aArgs, TykIdAspectProjectClosed);
  });
  if (!bound)
    Takes(TykMdlProject::MayEdit(), aArgs, TykIdAspectProjectClosed);
}

void TykWrpProject::GeneReport(WexCBArgs& aArgs)
{
  // Has to come first: RunReport uses the same two dates for collecting and for the name of the
  // report, and an unset one must have become today by then.
  FixPeriod();
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    RunReport<TykActCollectTR>(aProject, TheDateFrom, TheDateTo, &TykActCollectTR::CreateReport,
                               [](TykActCollectTR& aReport, OrkDString& aText, JupPageHeads& aHeads) {
                                 aReport.GetReport(aText);
                                 aReport.GetPageHeads(aHeads);
                               },
                               TykIdWrnNoReportForPeriod, "rpt", aArgs);
  });
}

void TykWrpProject::GeneDiary(WexCBArgs& aArgs)
{
  FixPeriod();
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    // Takes the same path as the report. The base name is the same for the same days, so the
    // extension is what tells the two texts apart.
    RunReport<TykActProjectDiary>(aProject, TheDateFrom, TheDateTo, &TykActProjectDiary::CreateDiary,
                                  [](TykActProjectDiary& aDiary, OrkDString& aText, JupPageHeads&) {
                                    aDiary.GetDiary(aText); // no columns
                                  },
                                  TykIdWrnNoPrjDiaryForPeriod, "diary", aArgs);
  });
}

void TykWrpProject::Resources(WexCBArgs& aArgs)
{
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    // The array is filled while the associations are walked and handed over only afterwards. A
    // project without resources thus gives an empty list, while without a project the block is
    // left alone.
    OrkHandleOrkTmpArray resources;
    WexActCollectObjects collect;
    collect.SetList(resources);
    aProject->ForEachAssoc(collect, TykAssocProjectResources);
    aArgs.SetObjects(resources);
  });
}

void TykWrpProject::NewResource(WexCBArgs& aArgs)
{
  OrkDString login;
  aArgs.GetTrimmedValue(login);
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    // Asked before the person is looked up, so a login already admitted gets its own message. Both
    // errors quote the trimmed login, and Admit is reached only with a person that was found.
    if (aProject->HasResource(login)) {
      TykSetStatus(aArgs, TykIdErrResourceIncluded, WexSeverity::Error, "Id", login);
      return;
    }
    TykMdlPersonOrkHandle person;
    if (!TykMdlPerson::FindPerson(login, person)) {
      TykSetStatus(aArgs, TykIdErrNoSuchPerson, WexSeverity::Error, "Id", login);
      return;
    }
    Takes(aProject->Admit(person), aArgs, TykIdAspectResourceList);
  });
}
