// Helpers shared by the stored models of the time registration.
#ifndef TYKMODELUTIL_H
#define TYKMODELUTIL_H

#include "OrkRefusal.h"
#include "OrkTypedText.h"
#include "OrkSaveDevice.h"
#include "QamRestoreStream.h"
#include "TykDumpFormat.h"
#include "WexModel.h"

#include <initializer_list>
#include <utility>

class OrkAssocDescr;
class QamSaveStream;

// A setter of a model field: store, mark the model for writing at the next
// commit, and tell the windows which aspect changed.
template <class T>
void TykSetField(WexModel& aModel, T& aField, const T& aValue, const WexId& aAspect)
{
  aField = aValue;
  aModel.Update();
  aModel.NotifyChanged(aAspect);
}

// A setter of a text field: the text rule of all kept text first
// (OrkCheckKeptText, by the kind the dump's format gives the field's
// entry: TykDumpFormat::TextKind), then as TykSetField. A refused text
// leaves the field as it was.
OrkRefusal TykSetText(WexModel& aModel, OrkDString& aField, const OrkDString& aValue, const WexId& aAspect,
                      OrkTextKind aKind);

// Deletes every object linked to aOwner through aDescr. Each deletion shrinks
// the link table under the walk, so passes over the table as it stands are
// repeated until one deletes nothing. With aTrace, the application trace
// category shows the table size per pass and each deleted position.
void TykDeleteLinked(OrkAssociable& aOwner, const OrkAssocDescr& aDescr, bool aTrace);

// The stored form of a model: its class tag, the model part, the version,
// then aFields (given the version read) for the versions up to aCurrent. A
// model read in an older version is marked for writing in the current one;
// a version from the future reads no fields. Any device, or the data
// file's when it reads (see OrkStorable::Fields).
template <class Device, class Fields>
void TykVersionedAttributes(WexModel& aModel, const char* aClassName, short aCurrent, Device& aDevice,
                            Fields aFields)
{
  aDevice.BeginClass(aClassName);
  aModel.Fields(aDevice);
  short version = aCurrent;
  aDevice.Attribute("_theVersion", version);
  if (version >= 0 && version <= aCurrent) {
    aFields(version);
    if (version < aCurrent)
      aModel.Update();
  }
  aDevice.EndClass();
}

// Points aOut at the object with the database-wide name aName in the time
// database; when there is none, creates one of aType under that name and
// returns true.
bool TykLookupOrCreateNamed(const char* aName, const char* aType, OrkHandle& aOut);

// Whether the library (of persons, projects) takes a new item; refused,
// naming its items, when it is full.
OrkRefusal TykLibraryRoom(WexModelOrkHandle& aLibrary, const char* aItems);

// The line of a load that leaves what a refused block names as it was, one
// wording for persons, projects, resources and printers:
// "Left alone: <what> as it was, its block refused: <why>".
OrkDString TykLeftAlone(const OrkDString& aWhat, const OrkRefusal& aRefusal);
// The same of an item the block would have made, which is not made:
// "Not loaded: <what>, its block refused: <why>".
OrkDString TykNotLoaded(const OrkDString& aWhat, const OrkRefusal& aRefusal);
// The one of the two that says what happened to an item that aExisted or not.
OrkDString TykBlockRefused(bool aExisted, const OrkDString& aWhat, const OrkRefusal& aRefusal);

// Entries of a dump (TykDumpFormat) that are written only when they hold
// something: a text that is not empty, a number that is not zero, a flag
// that is set.
void TykAddIfSet(QamSaveStream& aStream, TykDumpRow aRow, const OrkDString& aValue);
void TykAddIfSet(QamSaveStream& aStream, TykDumpRow aRow, int aValue);
void TykAddIfSet(QamSaveStream& aStream, TykDumpRow aRow, bool aValue);

// The whole-number entries of a dump into the ints their rows point at,
// which hold the fields as they are: an absent entry keeps its value.
// Refused, naming the first entry that is there but no whole number; the
// caller then changes nothing.
OrkRefusal TykLoadWholeNumbers(QamRestoreStream& aStream,
                               std::initializer_list<std::pair<TykDumpRow, int*>> aEntries);

// A text entry of a dump into a model's setter; an absent entry leaves the
// field as it is; whether it was there. The entries were checked before
// (TykDumpFormat::CheckTexts).
template <class Model>
bool TykLoadText(QamRestoreStream& aStream, TykDumpRow aRow, Model& aModel,
                 OrkRefusal (Model::*aSetter)(const OrkDString&))
{
  OrkDString value;
  if (!aStream.Get(TykDumpFormat::Name(aRow), value))
    return false;
  (aModel.*aSetter)(value);
  return true;
}

#endif
