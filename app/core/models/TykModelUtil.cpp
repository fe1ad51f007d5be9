/*
 * Gives the stored models their shared steps: deleting linked objects, setting checked texts, and
 * writing or reading dump entries. A step that can be refused returns an OrkRefusal with its
 * wording, and the caller decides how to go on. The functions for refused blocks turn such a
 * refusal into a line of the load's report.
 */
#include "TykModelUtil.h"

#include "OrkAssocDescr.h"
#include "OrkDatabase.h"
#include "OrkTypedText.h"
#include "TykDumpFormat.h"
#include "TykUtil.h"
#include "WexAssocDefs.h"
#include "WexMonitor.h"

namespace {
// One pass; returns how many objects it deleted.
int DeleteLinkedPass(OrkAssociable& aOwner, const OrkAssocDescr& aDescr, bool aTrace)
{
  // The size is taken once, though deletions shorten the table. If gaps close at once, A, B, C, D
  // lose A and C in the first pass, B in the second and D in the third; positions past the end are
  // skipped.
  int size = aOwner.NumberOfAssocs(aDescr);
  if (aTrace)
    WexTrace(WexTraceApplication, "Size = %d", size);
  int deleted = 0;
  for (int i = 0; i < size; i++) {
    OrkAssociableOrkHandle linked;
    if (!aOwner.GetOnIndex(i, aDescr, linked))
      continue;
    if (aTrace)
      WexTrace(WexTraceApplication, "Deleting #%d", i);
    linked.DeleteObject();
    deleted++;
  }
  return deleted;
}
} // namespace

void TykDeleteLinked(OrkAssociable& aOwner, const OrkAssocDescr& aDescr, bool aTrace)
{
  // Each repeated pass has deleted at least one object, and the first that deletes none ends the
  // loop.
  while (DeleteLinkedPass(aOwner, aDescr, aTrace) > 0) {
  }
}

OrkRefusal TykLibraryRoom(WexModelOrkHandle& aLibrary, const char* aItems)
{
  if (aLibrary->HasRoomFor(WexAssocChild))
    return OrkRefusal();
  return OrkRefusal::Format("The list of %s is full: it holds %d, the most one list can hold.", aItems,
                            OrkAssociable::MaxLinks);
}

bool TykLookupOrCreateNamed(const char* aName, const char* aType, OrkHandle& aOut)
{
  return aOut.LookupOrCreate(TykTimeDB, aName, aType);
}

void TykAddIfSet(QamSaveStream& aStream, TykDumpRow aRow, const OrkDString& aValue)
{
  if (!aValue.IsEmpty())
    TykDumpFormat::AddText(aStream, aRow, aValue);
}

OrkRefusal TykLoadWholeNumbers(QamRestoreStream& aStream,
                               std::initializer_list<std::pair<TykDumpRow, int*>> aEntries)
{
  for (const auto& [row, value] : aEntries) {
    const char* name = TykDumpFormat::Name(row);
    // An absent entry is no error, one that cannot be read is. Entries before the refused one are
    // already in their ints, so these should be working copies and not the model's fields.
    if (aStream.Has(name) && !aStream.Get(name, *value))
      return OrkRefusal::Format("%s is not a whole number.", name);
  }
  return OrkRefusal();
}

OrkDString TykLeftAlone(const OrkDString& aWhat, const OrkRefusal& aRefusal)
{
  OrkDString line;
  line.Format("Left alone: %s as it was, its block refused: %s", static_cast<const char*>(aWhat),
              static_cast<const char*>(aRefusal.Text()));
  return line;
}

OrkDString TykNotLoaded(const OrkDString& aWhat, const OrkRefusal& aRefusal)
{
  OrkDString line;
  line.Format("Not loaded: %s, its block refused: %s", static_cast<const char*>(aWhat),
              static_cast<const char*>(aRefusal.Text()));
  return line;
}

OrkDString TykBlockRefused(bool aExisted, const OrkDString& aWhat, const OrkRefusal& aRefusal)
{
  return aExisted ? TykLeftAlone(aWhat, aRefusal) : TykNotLoaded(aWhat, aRefusal);
}

OrkRefusal TykSetText(WexModel& aModel, OrkDString& aField, const OrkDString& aValue, const WexId& aAspect,
                      OrkTextKind aKind)
{
  // The check comes before the store, so a refused text neither marks the model for writing nor
  // sends a notice.
  OrkRefusal text = OrkCheckKeptText(aValue, aKind);
  if (text.IsOk())
    TykSetField(aModel, aField, aValue, aAspect);
  return text;
}

void TykAddIfSet(QamSaveStream& aStream, TykDumpRow aRow, int aValue)
{
  // Zero leaves no entry, and TykLoadWholeNumbers keeps the present value for an absent one, so a
  // loader must give its int the right starting value.
  if (aValue != 0)
    TykDumpFormat::AddNumber(aStream, aRow, aValue);
}

void TykAddIfSet(QamSaveStream& aStream, TykDumpRow aRow, bool aValue)
{
  if (aValue)
    TykDumpFormat::AddFlag(aStream, aRow, aValue);
}
