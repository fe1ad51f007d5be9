/*
 * Presents the project library as a list window that can delete a project, print the project list
 * and name the projects open for booking. The callbacks work on the window's model inside a
 * transaction on its database. Who may add, delete or book is asked of TykMdlProject and
 * TykDayHours, and a refused deletion is reported through the callback block.
 */
#include "OrkTransaction.h"
#include "TykWrpLibProject.h"

#include "OrkDate.h"
#include "OrkSortArray.h"
#include "OrkUtil.h"
#include "TykActCreateProjectList.h"
#include "TykAssocDefs.h"
#include "TykDayHours.h"
#include "TykIdProject.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlWeek.h"
#include "TykToolUtil.h"
#include "TykUtil.h"
#include "WexActCollectObjects.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpLibProject)

TykWrpLibProject::TykWrpLibProject()
{
  InitLibProtocol("TykWrpProject");
  WEX_CALLBACKS(TykWrpLibProject,
    WEX_ON("TykDeleteProject", DeleteProject),
    WEX_ON("TykCreateProjectList", CreateProjectList),
    WEX_ON("TykAvailUserProjects", AvailProjects));
}

void TykWrpLibProject::AttachOwnModel()
{
  TykAttachLibrary(*this, TykMdlProject::GetProjectLib);
}

OrkRefusal TykWrpLibProject::CheckNewItemName(const OrkDString& aName)
{
  return TykMdlProject::MayAdd(aName);
}

void TykWrpLibProject::TakeNewItem(OrkHandle& aItem)
{
  TykMdlProjectOrkHandle project = aItem;
  // The new item arrives as a general handle; one that holds no project is passed over.
  if (!project.IsNull())
    project->AdmitRegistrar();
}

void TykWrpLibProject::DeleteProject(WexCBArgs& aArgs)
{
  WexModelOrkHandle library, item;
  GetModel(library);
  GetCurrentItem(item);
  if (library.IsNull() || item.IsNull())
    return;
  // The right to delete is asked before the transaction opens, so a refused login gets its status
  // without touching the records.
  OrkRefusal may = TykMdlProject::MayDelete();
  if (may.IsRefused()) {
    TykSetStatus(aArgs, may);
    return;
  }
  OrkDString id;
  CurrentLibItemName(id);
  OrkTransaction transaction(ModelDatabase());
  // Time records hang on the project by this association. With 3 of them the deletion is refused
  // and the status names the project; only with 0 does the current item go.
  int records = item->NumberOfAssocs(TykAssocPTime);
  WexTrace(WexTraceApplication, "Size = %d", records);
  if (records > 0)
    TykSetStatus(aArgs, TykIdErrCannotDeleteProject, WexSeverity::Error, "ProjectId", id);
  else
    DeleteCurrentLibItem(aArgs);
  CommitChange(transaction);
}

void TykWrpLibProject::CreateProjectList(WexCBArgs&)
{
  WexModelOrkHandle library;
  GetModel(library);
  if (library.IsNull())
    return;
  OrkDate now;
  now.SetNow();
  OrkDString when, text;
  now.Format(when);
  text.Format("%23sP R O J E C T   L I S T     %s\n\n", "", static_cast<const char*>(when));
  OrkTransaction transaction(ModelDatabase());
  TykActCreateProjectList list;
  library->ForEachLibItem(list);
  OrkDStringOrkSortArray lines;
  list.GetList(lines);
  // The action collects in library order; the printed list is ascending by the text of its lines.
  lines.Sort(OrkUtilCompareAscending);
  for (int i = 0; i < lines.Size(); i++) {
    text += "  ";
    text += lines[i];
    text += "\n";
  }
  TykOpenReport(text, "ProjectList", "txt");
  CommitChange(transaction);
}

void TykWrpLibProject::AvailProjects(WexCBArgs& aArgs)
{
  OrkDStringOrkTmpArray ids;
  WexModelOrkHandle library;
  GetModel(library);
  if (!library.IsNull()) {
    OrkTransaction transaction(ModelDatabase());
    OrkHandleOrkTmpArray projects;
    WexActCollectObjects collect;
    collect.SetList(projects);
    library->ForEachLibItem(collect);
    TykMdlWeekOrkHandle ownWeek;
    for (int i = 0; i < projects.Size(); i++) {
      TykMdlProjectOrkHandle project = projects[i];
      // The booking rule decides, and the reason of a refusal is dropped: a refused project is
      // simply left out of the list.
      if (TykDayHours::MayBook(project, ownWeek).IsRefused())
        continue;
      OrkDString id;
      project->ProjectId(id);
      ids.Append(id);
    }
    CommitChange(transaction);
  }
  // Stands outside the check for a library, so that a window without one answers with an empty
  // list.
  aArgs.SetValueList(ids);
}
