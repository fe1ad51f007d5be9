/*
 * Gathers diary entries from a project's time records and writes them in date order under a
 * heading. CreateDiary drives the work: the walk over the project's time records calls Execute for
 * each, and WriteDiary runs only after it, when the entries are complete. The period must be set
 * before CreateDiary, because Execute filters by it.
 */
#include "TykActProjectDiary.h"

#include "TykAssocDefs.h"
#include "TykMdlProject.h"
#include "TykRptSum.h"
#include "TykRptText.h"
#include "TykUtil.h"

#include <algorithm>
#include <vector>

TykActProjectDiary::TykActProjectDiary() {}

TykActProjectDiary::~TykActProjectDiary()
{
  // The entries are created with new in Execute and belong to this object.
  for (int i = 0; i < TheEntries.Size(); i++)
    delete TheEntries[i];
}

bool TykActProjectDiary::Execute(OrkHandle& aObj)
{
  TykMdlTimeRecOrkHandle record;
  if (!TykRptRecordInPeriod(aObj, "Illegal object-type TykActProjectDiary::Execute.", TheDateFrom,
                            TheDateTo, record))
    return true;
  OrkDString owner, user;
  record->UserId(owner);
  TykCurrentUser(user);
  if (owner == user && record->HasComment())
    TheEntries.Append(new TykDiaryEntry(record));
  return true;
}

void TykActProjectDiary::CreateDiary(const TykMdlProjectOrkHandle& aProject)
{
  OrkRequire(!aProject.IsNull(), "!aProject.IsNull( )");
  TykMdlProjectOrkHandle project = aProject;
  project->ForEachAssoc(*this, TykAssocPTime);
  if (TheDiary.IsEmpty())
    WriteDiary(project);
}

void TykActProjectDiary::WriteDiary(TykMdlProjectOrkHandle& aProject)
{
  OrkDString id;
  aProject->ProjectId(id);
  TykRptTitle(TheDiary, "P R O J E C T   D I A R Y      ");
  TheDiary += "\n\nProject no : ";
  TheDiary += id;
  TykRptProjectBlock(TheDiary, aProject, TheDateFrom, TheDateTo);
  TheDiary += "\n\n";
  WriteEntries();
}

void TykActProjectDiary::WriteEntries()
{
  // Only pointers are copied and sorted; TheEntries keeps its own order and the ownership.
  std::vector<TykDiaryEntry*> entries;
  for (int i = 0; i < TheEntries.Size(); i++)
    entries.push_back(TheEntries[i]);
  std::stable_sort(entries.begin(), entries.end(), [](TykDiaryEntry* a, TykDiaryEntry* b) {
    return a->Date().GetTime() < b->Date().GetTime();
  });
  for (TykDiaryEntry* entry : entries) {
    OrkDString text;
    entry->GetText(text);
    TheDiary += text;
  }
}
