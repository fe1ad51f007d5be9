#include "WexToolList.h"

#include "WexMonitor.h"
#include "WexWidCore.h"
#include "WexWidXmText.h"

#include <unordered_set>

// A description that opens another popup (a dialog description) has its
// popup listed by both openings; one entry lets one close remove it.
void WexToolList::Add(WexHandle& aTool)
{
  if (aTool.IsNull() || Find(aTool) >= 0)
    return;
  ThePlaces[aTool.operator->()] = TheTools.Size();
  TheTools.Append(aTool);
}

void WexToolList::Remove(WexHandle& aTool)
{
  int place = aTool.IsNull() ? -1 : Find(aTool);
  if (place < 0) {
    WexError("RemoveToolFromList: tool not found.");
    WexError("Tool = %s", aTool.IsNull() ? "null" : "not null");
    WexError("The program will probably crash at any moment.");
    return;
  }
  ThePlaces.erase(aTool.operator->());
  WexRemoveAt(TheTools, place);
  if (place < TheTools.Size() && !TheTools[place].IsNull())
    ThePlaces[TheTools[place].operator->()] = place;
}

// The place noted for the object is checked: a deleted tool's entry turns
// null, and a new object may come at its address.
int WexToolList::Find(const WexHandle& aTool) const
{
  auto place = ThePlaces.find(aTool.operator->());
  if (place == ThePlaces.end() || place->second >= TheTools.Size() || TheTools[place->second] != aTool)
    return -1;
  return place->second;
}

int WexToolList::NumberOfActive() const
{
  int count = 0;
  for (int i = 0; i < TheTools.Size(); i++)
    if (!TheTools[i].IsNull())
      count++;
  return count;
}

// A handed-over text may open or close tools: the walk goes over a copy.
// The tools embedded in a window (a thousand rows of a list) share its
// tree: each window's tree is walked once, not once per tool in it.
void WexToolList::DeliverEditedTexts()
{
  WexHandleOrkTmpArray tools = TheTools;
  std::unordered_set<const WexObject*> walked;
  for (int i = 0; i < tools.Size(); i++) {
    WexWidCoreWexHandle tool;
    tool.AssignIfOfType(tools[i]);
    if (tool.IsNull() || !tool->GetWidget())
      continue;
    WexWidCoreWexHandle top = WexTopWidget(*tool.operator->());
    if (walked.insert(top.operator->()).second)
      WexDeliverEditedTexts(*top.operator->());
  }
}

void WexToolList::ForgetDeleted()
{
  ThePlaces.clear();
  int kept = 0;
  for (int i = 0; i < TheTools.Size(); i++) {
    if (TheTools[i].IsNull())
      continue;
    ThePlaces[TheTools[i].operator->()] = kept;
    TheTools[kept++] = TheTools[i];
  }
  TheTools.SetSize(kept);
}

// The windows go first: a window takes the tools embedded in it along in
// one destruction, where each embedded tool destroyed on its own has its
// container lay out the others again (a thousand rows of a list: half a
// million layouts of a row).
void WexToolList::DeleteAll()
{
  for (bool windows : {true, false})
    for (int i = 0; i < TheTools.Size(); i++)
      if (!TheTools[i].IsNull() && TheTools[i]->HasParent() != windows)
        TheTools[i].Delete();
  TheTools.SetSize(0);
  ThePlaces.clear();
}

void WexToolList::SetBusyCursor(bool aOn)
{
  if (!TheUseBusyCursor)
    return;
  for (int i = 0; i < TheTools.Size(); i++) {
    WexWidCoreWexHandle tool;
    tool.AssignIfOfType(TheTools[i]);
    if (tool.IsNull() || tool->GetWidget() == nullptr ||
        !(tool->IsOfType("WexWidShell") || tool->IsOfType("WexWidXmDialogShell")))
      continue;
    if (aOn)
      tool->SetPointerCursor(WexWatchCursor);
    else
      tool->ResetPointerCursor();
  }
}
