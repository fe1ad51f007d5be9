#include "TykWrpProject.h"

#include "OrkUtil.h"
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
#include "WexActCollectObjects.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpProject)
WEX_CALLBACK(TykWrpProject, ProjectId);
WEX_CALLBACK(TykWrpProject, Description);
WEX_CALLBACK(TykWrpProject, SetDescription);
WEX_CALLBACK(TykWrpProject, Remarks);
WEX_CALLBACK(TykWrpProject, SetRemarks);
WEX_CALLBACK(TykWrpProject, CustNumber);
WEX_CALLBACK(TykWrpProject, CreationDate);
WEX_CALLBACK(TykWrpProject, SetCustNumber);
WEX_CALLBACK(TykWrpProject, Billable);
WEX_CALLBACK(TykWrpProject, SetBillable);
WEX_CALLBACK(TykWrpProject, Closed);
WEX_CALLBACK(TykWrpProject, SetClosed);
WEX_CALLBACK(TykWrpProject, GeneReport);
WEX_CALLBACK(TykWrpProject, GeneDiary);
WEX_CALLBACK(TykWrpProject, Resources);
WEX_CALLBACK(TykWrpProject, NewResource);

namespace {
using ProjectAccess = TykModelAccess<TykMdlProjectOrkHandle>;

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
  name.Format("Project_%s_%s-%s", static_cast<const char*>(IdOf(aProject)),
              static_cast<const char*>(TykDayText(aFrom)), static_cast<const char*>(TykDayText(aTo)));
  return name;
}

// Runs a period report of the project: the warning when it found nothing,
// else its text in a text window.
template <class Report, class Create, class Get>
void RunReport(TykMdlProjectOrkHandle& aProject, const OrkDate& aFrom, const OrkDate& aTo, Create aCreate,
               Get aGet, const WexId& aEmpty, const char* aExtension, WexCBArgs& aArgs)
{
  Report report;
  report.SetDateFrom(aFrom);
  report.SetDateTo(aTo);
  (report.*aCreate)(aProject);
  if (report.IsEmpty()) {
    TykSetStatus(aArgs, aEmpty, 2, "ProjectId", IdOf(aProject));
    return;
  }
  OrkDString text;
  (report.*aGet)(text);
  TykOpenReport(text, ReportName(aProject, aFrom, aTo), aExtension);
}
} // namespace

TykWrpProject::TykWrpProject()
{
  WexHandle self = GetHandle();
  AddCallback(new CBTykWrpProjectProjectId(self, "TykProjectId"));
  AddCallback(new CBTykWrpProjectDescription(self, "TykProjectDescr"));
  AddCallback(new CBTykWrpProjectSetDescription(self, "TykSetProjectDescr"));
  AddCallback(new CBTykWrpProjectRemarks(self, "TykProjectRemarks"));
  AddCallback(new CBTykWrpProjectSetRemarks(self, "TykSetProjectRemarks"));
  AddCallback(new CBTykWrpProjectCustNumber(self, "TykProjectCustNumber"));
  AddCallback(new CBTykWrpProjectCreationDate(self, "TykProjectCreationDate"));
  AddCallback(new CBTykWrpProjectSetCustNumber(self, "TykProjectSetCustNumber"));
  AddCallback(new CBTykWrpProjectBillable(self, "TykProjectBillable"));
  AddCallback(new CBTykWrpProjectSetBillable(self, "TykProjectSetBillable"));
  AddCallback(new CBTykWrpProjectClosed(self, "TykProjectClosed"));
  AddCallback(new CBTykWrpProjectSetClosed(self, "TykProjectSetClosed"));
  AddCallback(new CBTykWrpProjectGeneReport(self, "TykProjectReport"));
  AddCallback(new CBTykWrpProjectGeneDiary(self, "TykProjectDiary"));
  AddCallback(new CBTykWrpProjectResources(self, "TykProjectResources"));
  AddCallback(new CBTykWrpProjectNewResource(self, "TykNewProjectResource"));
}

void TykWrpProject::RefreshAttributes()
{
  const WexId* aspects[] = {&TykIdAspectProjectDescr,   &TykIdAspectProjectCustno, &TykIdAspectProjectBillable,
                            &TykIdAspectProjectRemarks, &TykIdAspectProjectTime,   &TykIdAspectResourceList,
                            &TykIdAspectProjectClosed,  &TykIdAspectProjectCreation};
  for (const WexId* aspect : aspects)
    NotifyChanged(*aspect);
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
  ProjectAccess::WriteText(*this, aArgs, &TykMdlProject::SetDescription);
}

void TykWrpProject::Remarks(WexCBArgs& aArgs)
{
  ProjectAccess::ReadText(*this, aArgs, &TykMdlProject::Remarks);
}

void TykWrpProject::SetRemarks(WexCBArgs& aArgs)
{
  ProjectAccess::WriteText(*this, aArgs, &TykMdlProject::SetRemarks);
}

void TykWrpProject::CustNumber(WexCBArgs& aArgs)
{
  ProjectAccess::ReadNumber<TykMdlProject>(*this, aArgs, CustNumberOf, " %d ");
}

void TykWrpProject::SetCustNumber(WexCBArgs& aArgs)
{
  ProjectAccess::WriteNumber<TykMdlProject>(*this, aArgs, &TykMdlProject::SetCustNumber, TykIdAspectProjectCustno);
}

void TykWrpProject::CreationDate(WexCBArgs& aArgs)
{
  bool bound = ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    OrkDate created;
    aProject->CreationDate(created);
    if (!created.IsSet()) {
      aArgs.SetValue("N/A");
      return;
    }
    OrkDString format, text, creator;
    aArgs.GetArgs(0, format);
    created.Format(text, format.IsEmpty() ? nullptr : static_cast<const char*>(format));
    aProject->Creator(creator);
    text += " (";
    text += creator;
    text += ")";
    aArgs.SetValue(text);
  });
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

void TykWrpProject::SetBillable(WexCBArgs&)
{
  ProjectAccess::With(*this, [](TykMdlProjectOrkHandle& aProject) { aProject->ToggleBillable(); });
}

void TykWrpProject::Closed(WexCBArgs& aArgs)
{
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) { aArgs.SetBoolValue(aProject->ClosedFlag()); });
}

void TykWrpProject::SetClosed(WexCBArgs& aArgs)
{
  bool closed = false;
  aArgs.GetBoolValue(closed);
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) { aProject->SetClosedFlag(closed); });
}

void TykWrpProject::GeneReport(WexCBArgs& aArgs)
{
  FixPeriod();
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    RunReport<TykActCollectTR>(aProject, TheDateFrom, TheDateTo, &TykActCollectTR::CreateReport,
                               &TykActCollectTR::GetReport, TykIdWrnNoReportForPeriod, "rpt", aArgs);
  });
}

void TykWrpProject::GeneDiary(WexCBArgs& aArgs)
{
  FixPeriod();
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    RunReport<TykActProjectDiary>(aProject, TheDateFrom, TheDateTo, &TykActProjectDiary::CreateDiary,
                                  &TykActProjectDiary::GetDiary, TykIdWrnNoPrjDiaryForPeriod, "diary", aArgs);
  });
}

void TykWrpProject::Resources(WexCBArgs& aArgs)
{
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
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
  aArgs.GetValue(login);
  OrkUtilTrimBlanks(login);
  ProjectAccess::With(*this, [&](TykMdlProjectOrkHandle& aProject) {
    if (aProject->HasResource(login)) {
      TykSetStatus(aArgs, TykIdErrResourceIncluded, 3, "Id", login);
      return;
    }
    TykMdlPersonOrkHandle person;
    if (!TykMdlPerson::FindPerson(login, person)) {
      TykSetStatus(aArgs, TykIdErrNoSuchPerson, 3, "Id", login);
      return;
    }
    TykMdlResourceOrkHandle resource;
    resource.NewObject(*aProject.Database());
    if (!resource->Link(aProject, person))
      resource.DeleteObject();
  });
}
