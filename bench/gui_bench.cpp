// The graphical layer on the display named by DISPLAY: opening and closing a
// tool of 200 widgets described in "td", 100 times in one process, against
// an empty top level, and a change notice reaching 1,000 registered
// wrappers with their views. After the runs the cost of one open of the
// 200-widget tool is printed as a ratio to one open of the empty top level.
// A list view refreshed with 10,000 items is measured against the same view
// refreshed with none, and a composite view that opens and closes 100
// embedded rows against its refresh without rows. The lists that the rows
// of a large window go into (the tool manager's list of tools, a composite
// view's entries of models and tools, the registrations of wrappers with
// models) are filled with 1,000 and with 4,000
// rows: the time per row of the larger over the smaller is 1 where a list
// grows in time linear in its rows, 4 where each row is compared with all.
#include "OrkTransaction.h"
#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexObject.h"
#include "WexProvider.h"
#include "WexSetupManager.h"
#include "WexModelRegistry.h"
#include "WexToolList.h"
#include "WexToolManager.h"
#include "WexView.h"
#include "WexViewModelTools.h"
#include "WexWidShell.h"
#include "WexWrp.h"

#include "BenchGui.h"
#include "BenchRatios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
const int TheOpens = 100;
const int TheWidgets = 200;
const int TheViews = 1000;
const int TheListItems = 10000;
const int TheRows = 100;
const int TheFewListed = 1000;
const int TheManyListed = 4000;

// Publishes "BenchItems": as many items as asked for.
class BenchItems : public WexObject
{
public:
  BenchItems();
  WEX_TYPE_NAMES(BenchItems, WexObject)
  void Items(WexCBArgs& aArgs) { aArgs.SetValueList(TheCount > 0 ? TheItems : OrkDStringOrkTmpArray()); }
  void Rows(WexCBArgs& aArgs) { aArgs.SetObjects(TheRowsShown ? TheRows : OrkHandleOrkTmpArray()); }

  int TheCount = 0;
  OrkDStringOrkTmpArray TheItems;
  bool TheRowsShown = false;
  OrkHandleOrkTmpArray TheRows;
};
WEX_DECLARE_HANDLE(BenchItems, WexHandle);

BenchItems::BenchItems()
{
  WEX_CALLBACKS(BenchItems, WEX_ON("BenchItems", Items), WEX_ON("BenchRows", Rows));
  for (int i = 0; i < TheListItems; i++) {
    OrkDString item;
    item.Format("Item %d", i);
    TheItems.Append(item);
  }
}
WEX_PROVIDER(BenchItems)

// The two tools compiled into the setup database; the empty one stays open.
class GuiBench : public BenchGui
{
public:
  GuiBench() : BenchGui("zemtra-gui-bench")
  {
    Start("gui_bench", "GuiBench", [this] { return Compile(); }, "Empty");
  }

private:
  bool Compile()
  {
    std::string path = (TheDir / "bench.td").string();
    std::ofstream source(path);
    source << "% TopLevel: Empty { title = \"Empty\"; }\n"
              "% TopLevel: Large { title = \"Large\"; width = 800; height = 600;\n  % XmForm: form {\n";
    for (int i = 1; i < TheWidgets; i++)
      source << "    % XmLabel: label" << i << " { labelString = \"Label " << i << "\"; x = " << (i % 10) * 80
             << "; y = " << (i / 10) * 28 << "; }\n";
    source << "  }\n}\n";
    source << "% TopLevel: List { title = \"List\"; width = 300; height = 400;\n"
              "  % XmForm: form { % XmList: list { width = 280; height = 380; ListUpdateCB = BenchItems; } }\n}\n";
    source << "% ViewComposite: Rows { GetObjectsCB = BenchRows; LegalTool = Row; }\n"
              "% ToolMatch: RowMatch { ToolName = Row; ModelType = WexModel; WrpType = WexWrp; }\n"
              "% XmForm: Row { % XmLabel: label { labelString = \"Row\"; } }\n"
              "% TopLevel: Rows { title = \"Rows\"; width = 300; height = 400;\n"
              "  % XmRowColumn: rows { View = Rows; }\n}\n";
    source.close();
    OrkTransaction transaction(WexGetSetupDatabase());
    return WexSetupMgr->LoadSource(path.c_str()) && transaction.Commit();
  }
};

GuiBench& Bench()
{
  static GuiBench bench;
  return bench;
}

// A wrapper whose child publishes the items and rows, and the tool opened
// on it; the end of the scope closes the tool and deletes both.
struct ItemsTool
{
  ItemsTool()
  {
    TheWrapper.Create("WexWrp");
    Items.Create("BenchItems");
    Items->SetParent(TheWrapper);
  }
  ItemsTool(const ItemsTool&) = delete;
  ItemsTool& operator=(const ItemsTool&) = delete;
  ~ItemsTool()
  {
    WexToolMgr->DestroyTool(TheTool);
    Items.Delete();
    DeletePendingObjects();
  }

  void Open(const char* aTool)
  {
    WexToolMgr->OpenToolOnWrp(aTool, TheWrapper);
    WexToolMgr->GetLastTool(TheTool);
    Widget = TheTool;
  }

  WexWrpWexHandle TheWrapper;
  BenchItemsWexHandle Items;
  WexHandle TheTool;
  WexWidCoreWexHandle Widget;
};

void OpenTool(benchmark::State& aState, const char* aTool)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY and the setup sources");
    return;
  }
  for (auto _ : aState)
    Bench().OpenAndClose(aTool);
}

void BM_OpenEmptyTopLevel(benchmark::State& aState)
{
  OpenTool(aState, "Empty");
}

void BM_OpenTool200Widgets(benchmark::State& aState)
{
  OpenTool(aState, "Large");
}

// The list tool stays open on a wrapper whose child publishes the items;
// each run refreshes it with the given number of items.
void RefreshList(benchmark::State& aState, int aItems)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY");
    return;
  }
  ItemsTool list;
  list.Open("List");
  list.Items->TheCount = aItems;
  for (auto _ : aState) {
    list.Widget->UpdateView(WexIdAspectInitialize);
    XSync(WexToolMgr->GetDisplay(), False);
  }
}

void BM_RefreshEmptyList(benchmark::State& aState)
{
  RefreshList(aState, 0);
}

void BM_RefreshList10000(benchmark::State& aState)
{
  RefreshList(aState, TheListItems);
}

// Each run opens the 100 rows and closes them again, or, for the measure
// of comparison, refreshes the view without rows.
void RefreshRows(benchmark::State& aState, bool aRows)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY");
    return;
  }
  ItemsTool rows;
  {
    OrkTransaction transaction(WexGetSetupDatabase());
    for (int i = 0; i < TheRows; i++) {
      OrkHandle model;
      model.NewObject("WexModel", WexSetupDB);
      rows.Items->TheRows.Append(model);
    }
    transaction.Commit();
  }
  rows.Open("Rows");
  for (auto _ : aState) {
    rows.Items->TheRowsShown = aRows;
    rows.Widget->UpdateView(WexIdAspectInitialize);
    rows.Items->TheRowsShown = false;
    rows.Widget->UpdateView(WexIdAspectInitialize);
    XSync(WexToolMgr->GetDisplay(), False);
    DeletePendingObjects();
  }
}

void BM_RefreshNoRows(benchmark::State& aState)
{
  RefreshRows(aState, false);
}

void BM_OpenAndClose100Rows(benchmark::State& aState)
{
  RefreshRows(aState, true);
}

// A view that shows models as entries whose tools are plain objects: the
// work of its lists alone, without the widgets of real rows.
class BenchModelRows : public WexViewModelTools
{
public:
  WEX_TYPE_NAMES(BenchModelRows, WexViewModelTools)
  void OpenToolOnModel(OrkHandle& aModel) override
  {
    WexHandle tool;
    tool.Create("WexWrp");
    Add(aModel, tool);
  }
  void Show(const OrkHandleOrkTmpArray& aModels) { ShowModels(aModels); }
};
WEX_DECLARE_HANDLE(BenchModelRows, WexViewModelToolsWexHandle);
WEX_PROVIDER(BenchModelRows)

// The rows of a list benchmark: as many new models (in the transaction
// that the caller holds) and wrappers as the run's argument says; the
// wrappers are deleted with the object.
struct ListRows {
  explicit ListRows(int64_t aCount)
  {
    for (int64_t i = 0; i < aCount; i++) {
      OrkHandle model;
      model.NewObject("WexModel", WexSetupDB);
      Models.Append(model);
      WexHandle wrapper;
      wrapper.Create("WexWrp");
      Wrappers.Append(wrapper);
    }
  }
  ListRows(const ListRows&) = delete;
  ListRows& operator=(const ListRows&) = delete;
  ~ListRows()
  {
    for (int i = 0; i < Wrappers.Size(); i++)
      Wrappers[i].Delete();
    DeletePendingObjects();
  }

  OrkTransaction Transaction{WexGetSetupDatabase()};
  OrkHandleOrkTmpArray Models;
  WexHandleOrkTmpArray Wrappers;
};

// Each run shows the models in a new view, as a window opened on a project
// of that many resources does.
void BM_ShowModels(benchmark::State& aState)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY");
    return;
  }
  ListRows rows(aState.range(0));
  for (auto _ : aState) {
    BenchModelRowsWexHandle view;
    view.Create();
    view->Show(rows.Models);
    if (view->NumberOfEntries() != rows.Models.Size())
      aState.SkipWithError("a model was not shown");
    view.Delete();
    DeletePendingObjects();
  }
}

// Each run lists the wrappers as tools in a new tool list, each twice, as a
// dialog's popup is listed by both its openings.
void BM_ListTools(benchmark::State& aState)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY");
    return;
  }
  ListRows rows(aState.range(0));
  for (auto _ : aState) {
    WexToolList list;
    for (int i = 0; i < rows.Wrappers.Size(); i++)
      for (int twice = 0; twice < 2; twice++)
        list.Add(rows.Wrappers[i]);
    if (list.Size() != rows.Wrappers.Size())
      aState.SkipWithError("a tool was listed twice");
  }
}

// Each run registers each wrapper with its model in a new registry, twice,
// as a wrapper that is given its model again registers it again.
void BM_RegisterWrappers(benchmark::State& aState)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY");
    return;
  }
  ListRows rows(aState.range(0));
  for (auto _ : aState) {
    WexModelRegistry registry;
    for (int i = 0; i < rows.Wrappers.Size(); i++)
      for (int twice = 0; twice < 2; twice++)
        registry.Add(rows.Wrappers[i], rows.Models[i]);
    if (registry.Size() != rows.Wrappers.Size())
      aState.SkipWithError("a pair was registered twice");
  }
}

// Each wrapper has a view of its own on a widget object, as the wrappers of
// open tools do; the notice runs as the queued action runs it.
void BM_NoticeTo1000Views(benchmark::State& aState)
{
  if (!Bench().Ready()) {
    aState.SkipWithError("needs DISPLAY");
    return;
  }
  WexModelOrkHandle model;
  {
    OrkTransaction transaction(WexGetSetupDatabase());
    model.NewObject("WexModel", WexSetupDB);
    transaction.Commit();
  }
  WexHandleOrkTmpArray wrappers;
  for (int i = 0; i < TheViews; i++) {
    WexWrpWexHandle wrapper;
    wrapper.Create("WexWrp");
    WexWidCoreWexHandle widget;
    widget.Create("WexWidShell");
    widget->CreateView("WexView");
    widget->SetWrapper(wrapper);
    WexToolMgr->AddMdlWrpDependency(wrapper, model);
    wrappers.Append(wrapper);
    wrappers.Append(widget);
  }
  OrkTransaction transaction(WexGetSetupDatabase());
  for (auto _ : aState)
    WexToolMgr->NotifyModel(WexIdAspectLibList, model);
  for (int i = 0; i < wrappers.Size(); i++)
    wrappers[i].Delete();
  DeletePendingObjects();
  transaction.Commit();
}

BENCHMARK(BM_OpenEmptyTopLevel)->Iterations(TheOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTool200Widgets)->Iterations(TheOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticeTo1000Views)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshEmptyList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshList10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshNoRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndClose100Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowModels)->Arg(TheFewListed)->Arg(TheManyListed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListTools)->Arg(TheFewListed)->Arg(TheManyListed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterWrappers)->Arg(TheFewListed)->Arg(TheManyListed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return BenchMain(argc, argv, [](const BenchRatioReporter& aTimes) {
    double open = aTimes.Ratio("BM_OpenTool200Widgets/iterations:100", "BM_OpenEmptyTopLevel/iterations:100");
    if (open > 0)
      printf("\nOne open of the 200-widget tool costs %.1f opens of an empty top level.\n", open);
    double refresh = aTimes.Ratio("BM_RefreshList10000", "BM_RefreshEmptyList");
    if (refresh > 0)
      printf("One refresh of a list of 10,000 items costs %.0f refreshes of the empty list.\n", refresh);
    double rows = aTimes.Ratio("BM_OpenAndClose100Rows", "BM_RefreshNoRows");
    if (rows > 0)
      printf("Opening and closing 100 embedded rows costs %.0f refreshes without rows.\n", rows);
    printf("Time per row at %d rows over that at %d (1: linear in the rows, %d: each row compared with all):\n",
           TheManyListed, TheFewListed, TheManyListed / TheFewListed);
    for (const char* list : {"BM_ShowModels", "BM_ListTools", "BM_RegisterWrappers"}) {
      std::string many = std::string(list) + "/" + std::to_string(TheManyListed);
      std::string few = std::string(list) + "/" + std::to_string(TheFewListed);
      double perRow = aTimes.Ratio(many, few) * TheFewListed / TheManyListed;
      if (perRow > 0)
        printf("  %-16s %5.2f\n", list + 3, perRow);
    }
  });
}
