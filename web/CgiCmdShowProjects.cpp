/*
 * Builds the project list page: a title, a line, a dated heading, one text line per project and
 * the main menu. Execute lays out the page, while AddProjectList sends a TykActCreateProjectList
 * over the project library and prints the lines it gathered.
 */
#include "CgiCmdShowProjects.h"

#include "HtmLine.h"
#include "HtmPage.h"
#include "OrkCompare.h"
#include "OrkDate.h"
#include "OrkSortArray.h"
#include "OrkTransaction.h"
#include "TykActCreateProjectList.h"
#include "TykCgiUtil.h"
#include "TykMdlProject.h"
#include "TykUtil.h"

namespace {
void AddProjectList(HtmPage& aPage)
{
  // Covers the walk over the library and the printing, and ends before Execute adds the main menu.
  OrkTransaction transaction(TykTimeDB);
  TykCgiUtil::AddText(aPage, "                       ");
  TykCgiUtil::AddText(aPage, "P R O J E C T   L I S T     ");
  OrkDate now;
  now.SetNow();
  OrkDString text;
  now.Format(text);
  TykCgiUtil::AddText(aPage, text);
  TykCgiUtil::AddText(aPage, "\n\n");
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  TykActCreateProjectList list;
  library->ForEachLibItem(list);
  OrkDStringOrkSortArray lines;
  list.GetList(lines);
  // Sorted here, so the page's order does not depend on the order of the walk.
  lines.Sort(OrkUtilCompareAscending);
  for (int i = 0; i < lines.Size(); i++) {
    TykCgiUtil::AddText(aPage, lines[i]);
    TykCgiUtil::AddText(aPage, "\n");
  }
}
} // namespace

bool CgiCmdShowProjects::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  aPage.SetTitle("Project List");
  TykCgiUtil::AddText(aPage, "\n");
  aPage.Add(new HtmLine);
  AddProjectList(aPage);
  TykCgiUtil::AddText(aPage, "\n");
  TykCgiUtil::AddMainMenu(aRequest, aPage);
  return true;
}
