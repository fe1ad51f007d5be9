/*
 * Keeps a project's own fields and its links to resources, weeks of persons and time records, and
 * carries them through dumps and loads. The id is no field: it is the name under which the project
 * library holds the object, so lookups and ProjectId both go through that library. The field
 * setters and Admit ask MayChange before they touch anything and hand back its refusal. A load
 * runs in two steps: CheckBlock judges a block without changing the project, then Load takes the
 * entries, the resources and the time records in that order. The current user is shared state that
 * the record loading switches and puts back at the end.
 */
#include "TykMdlProject.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "OrkTypedText.h"
#include "OrkUtil.h"
#include "TykActDumpResource.h"
#include "TykActDumpTimeRec.h"
#include "TykAssocDefs.h"
#include "TykDumpFormat.h"
#include "TykIdProject.h"
#include "TykLoadReport.h"
#include "TykMdlPerson.h"
#include "TykMdlResource.h"
#include "TykMdlTimeRec.h"
#include "TykModelUtil.h"
#include "TykUtil.h"
#include "WexMonitor.h"

#include <algorithm>
#include <iterator>

ORK_STORED_CLASS(TykMdlProject, WexModel);

using R = TykDumpRow;

namespace {
// A new stored field needs a higher number here and a test for that version in VisitFields,
// because objects stored earlier do not contain it.
const short TheProjectVersion = 2;

// Customer number and time estimate are ints visited as longs.
void VisitAsLong(OrkSaveDevice& aDevice, const char* aName, int& aField)
{
  // The copy starts with the field's value and is written back after the visit, so the same three
  // lines serve whether the device reads the value or fills it in.
  long value = aField;
  aDevice.Attribute(aName, value);
  aField = int(value);
}
} // namespace

TykMdlProject::TykMdlProject()
    : TheCustNumber(0), TheBillable(false), TheClosedFlag(false), TheTimeEstimate(0)
{
}

TykMdlProject::~TykMdlProject() {}

void TykMdlProject::Construct()
{
  WexModel::Construct();
  // These stamps are the ones of a project made here. LoadEntries replaces both when the loaded
  // block says anything about the project.
  TheCreationDate.SetNow();
  OrkUtilUserName(TheCreator);
}

void TykMdlProject::Destruct()
{
  // The linked objects are dealt with while the project's associations still stand, so the base
  // class's Destruct has to stay last.
  TykDeleteLinked(*this, TykAssocWP, false);
  TykDeleteLinked(*this, TykAssocProjectResources, true);
  WexModel::Destruct();
}

void TykMdlProject::Attributes(OrkSaveDevice& aDevice)
{
  // The lambda lets the helper decide which version the fields are visited at; VisitFields itself
  // only obeys the number it is given.
  TykVersionedAttributes(*this, "TykMdlProject", TheProjectVersion, aDevice,
                         [&](short aVersion) { VisitFields(aDevice, aVersion); });
}

// Version 0 had no closed flag, versions 0 and 1 no creation stamp.
void TykMdlProject::VisitFields(OrkSaveDevice& aDevice, short aVersion)
{
  aDevice.Attribute("TheDescription", TheDescription);
  VisitAsLong(aDevice, "TheCustNumber", TheCustNumber);
  aDevice.Attribute("IsBillable", TheBillable);
  // At version 1 the closed flag is visited and the creation stamp is not. A field passed over
  // here keeps the value it had before the visit.
  if (aVersion >= 1)
    aDevice.Attribute("TheClosedFlag", TheClosedFlag);
  VisitAsLong(aDevice, "TheTimeEstimate", TheTimeEstimate);
  aDevice.Attribute("TheRemarks", TheRemarks);
  if (aVersion >= 2) {
    aDevice.Attribute("TheCreationDate", TheCreationDate);
    aDevice.Attribute("TheCreator", TheCreator);
  }
}

void TykMdlProject::GetProjectLib(WexModelOrkHandle& aOut)
{
  // The notify id is set only when the call returns true; otherwise the library is used as it was
  // found.
  if (TykLookupOrCreateNamed("TykProjectLib", "TykMdlLibProject", aOut))
    aOut->SetNotifyId(TykIdAspectProjectList);
}

// Gives the id a typed text stands for. A text that is itself a stored id comes back untouched,
// blanks included; any other loses the blanks around it. With only "A1" stored, " A1 " becomes
// "A1"; with " A1 " stored too, it stays as it is.
OrkDString TykMdlProject::IdOf(const OrkDString& aText)
{
  WexModelOrkHandle lib;
  GetProjectLib(lib);
  TykMdlProjectOrkHandle found;
  OrkDString id = aText;
  if (!lib->GetLibItemQuiet(aText, found))
    OrkUtilTrimBlanks(id);
  return id;
}

bool TykMdlProject::FindProject(const OrkDString& aId, TykMdlProjectOrkHandle& aOut)
{
  // A handle that still holds an earlier project is emptied first, so that the caller cannot take
  // it for the result.
  aOut.Release();
  WexModelOrkHandle lib;
  GetProjectLib(lib);
  // The exact text wins over the trimmed one, so a project whose id has blanks around it stays
  // reachable beside one without them.
  return lib->GetLibItemQuiet(aId, aOut) || lib->GetLibItemQuiet(IdOf(aId), aOut);
}

// The one gate for work on a project: deleting, editing, registering, admitting, the setters and
// the check of a loaded block all come here. AddTimeRec does not ask it.
OrkRefusal TykMdlProject::MayChange(const char* aWork)
{
  return TykMayDoAdministratorsWork(aWork);
}

OrkRefusal TykMdlProject::MayDelete()
{
  return MayChange();
}

OrkRefusal TykMdlProject::MayEdit()
{
  return MayChange();
}

void TykMdlProject::ProjectId(OrkDString& aOut)
{
  OrkHandle self;
  This(self);
  WexModelOrkHandle lib;
  GetProjectLib(lib);
  self.GetName(lib, aOut);
}

OrkRefusal TykMdlProject::Find(const OrkDString& aId, TykMdlProjectOrkHandle& aOut)
{
  if (FindProject(aId, aOut))
    return OrkRefusal();
  return OrkRefusal::Format("Project %s not found.", static_cast<const char*>(aId));
}

// The order decides which refusal is read. If "A1" exists, " A1 " is refused as existing already,
// since FindProject trims too; if it does not, the same text is refused for its blanks.
OrkRefusal TykMdlProject::CheckId(const OrkDString& aId)
{
  TykMdlProjectOrkHandle existing;
  if (FindProject(aId, existing))
    return OrkRefusal::Format("Project %s exists already.", static_cast<const char*>(aId));
  // No project was found above, so IdOf can only have trimmed the text, and a difference means
  // there were blanks around it.
  if (IdOf(aId) != aId)
    return OrkRefusal::Format("Project id \"%s\" refused: an id has no blanks around it.",
                              static_cast<const char*>(aId));
  return OrkCheckKeptText(aId, TykDumpFormat::TextKind(R::Project));
}

OrkRefusal TykMdlProject::MayAdd(const OrkDString& aId)
{
  // The right to register comes first, then the id, then the room in the library; the first
  // refusal is the one returned.
  OrkRefusal may = MayChange("register projects");
  if (may.IsRefused())
    return may;
  OrkRefusal named = CheckId(aId);
  if (named.IsRefused())
    return named;
  WexModelOrkHandle library;
  GetProjectLib(library);
  return TykLibraryRoom(library, "projects");
}

void TykMdlProject::AdmitRegistrar()
{
  OrkDString login;
  TykCurrentUser(login);
  TykMdlPersonOrkHandle person;
  // A login without a person is passed over quietly: the project simply gets no resource for it.
  if (!TykMdlPerson::FindPerson(login, person))
    return;
  Admit(person);
}

// Makes the person a resource of the project. The resource object has to exist before Link can tie
// it to both sides, so a failed Link is followed by deleting it again; otherwise a resource
// belonging to nobody would remain.
OrkRefusal TykMdlProject::Admit(TykMdlPersonOrkHandle& aPerson)
{
  OrkRefusal may = MayChange();
  if (may.IsRefused())
    return may;
  OrkHandle held;
  This(held);
  TykMdlProjectOrkHandle self = held;
  TykMdlResourceOrkHandle resource;
  resource.NewObject(*Database());
  // The value returned here is the permission obtained above, which is known not to be a refusal
  // at this point.
  if (resource->Link(self, aPerson))
    return may;
  resource.DeleteObject();
  OrkDString login, id;
  aPerson->UserId(login);
  ProjectId(id);
  return OrkRefusal::Format("%s could not be admitted to project %s: one of them holds as many resources as it can.",
                            static_cast<const char*>(login), static_cast<const char*>(id));
}

template <class T> OrkRefusal TykMdlProject::Change(T& aField, const T& aValue, const WexId& aAspect)
{
  // The field is reached only after the permission is granted, so a refused change leaves it as it
  // was.
  OrkRefusal may = MayChange();
  if (may.IsOk())
    TykSetField(*this, aField, aValue, aAspect);
  return may;
}

OrkRefusal TykMdlProject::SetDescription(const OrkDString& aValue)
{
  // Two refusals can come back: the missing right, or the text rule of TykSetText. The kind of
  // text is taken from the dump row, so the rule belongs to the entry under which the text is
  // dumped.
  OrkRefusal may = MayChange();
  return may.IsRefused() ? may
                         : TykSetText(*this, TheDescription, aValue, TykIdAspectProjectDescr,
                                      TykDumpFormat::TextKind(R::ProjectDescription));
}

OrkRefusal TykMdlProject::SetRemarks(const OrkDString& aValue)
{
  OrkRefusal may = MayChange();
  return may.IsRefused() ? may
                         : TykSetText(*this, TheRemarks, aValue, TykIdAspectProjectRemarks,
                                      TykDumpFormat::TextKind(R::ProjectRemarks));
}

OrkRefusal TykMdlProject::SetCustNumber(const int& aValue)
{
  return Change(TheCustNumber, aValue, TykIdAspectProjectCustno);
}

OrkRefusal TykMdlProject::ToggleBillable()
{
  // The negated value is a temporary made before the call, so Change compares and sets against a
  // fixed value even though it holds a reference to the same field.
  return Change(TheBillable, !TheBillable, TykIdAspectProjectBillable);
}

OrkRefusal TykMdlProject::SetClosedFlag(bool aValue)
{
  return Change(TheClosedFlag, aValue, TykIdAspectProjectClosed);
}

OrkRefusal TykMdlProject::SetTimeEstimate(const int& aValue)
{
  return Change(TheTimeEstimate, aValue, TykIdAspectProjectTime);
}

bool TykMdlProject::AddTimeRec(TykMdlTimeRecOrkHandle& aRec)
{
  if (AddAssoc(TykAssocPTime, aRec))
    return true;
  OrkDString text;
  // A null record is reported with an empty text instead of being asked for one.
  if (!aRec.IsNull())
    aRec->AsText(text);
  WexError("Cannot add timerec %s.", (const char*)text);
  return false;
}

// Tells whether one more time record fits. The limit on weeks matters only when the booking would
// open a new week, which the caller says with aNewWeek. When both limits are reached, the message
// about records is given.
OrkRefusal TykMdlProject::RoomFor(bool aNewWeek)
{
  bool records = !HasRoomFor(TykAssocPTime);
  bool weeks = aNewWeek && !HasRoomFor(TykAssocWP);
  if (!records && !weeks)
    return OrkRefusal();
  OrkDString id;
  ProjectId(id);
  if (records)
    return OrkRefusal::Format("Project %s is full: it holds %d time records, the most one project can hold.",
                              static_cast<const char*>(id), MaxLinks);
  return OrkRefusal::Format("Project %s is full: it is in %d weeks of persons, the most one project can be in.",
                            static_cast<const char*>(id), MaxLinks);
}

bool TykMdlProject::HasResource(const OrkDString& aPersonId)
{
  TykMdlResourceOrkHandle scratch;
  return FindResource(aPersonId, scratch);
}

// "you" only to the person booking for the own week; an administrator
// booking for another person reads that person's login.
OrkRefusal TykMdlProject::MayBook(const OrkDString& aPersonId)
{
  OrkDString acting, why;
  TykActingUser(acting);
  // Whether the acting user asks for himself decides only the wording; the conditions for booking
  // are the same for both.
  bool own = acting == aPersonId;
  const char* person = aPersonId;
  TykMdlResourceOrkHandle resource;
  // The chain depends on its order. FindResource runs in the second test and leaves the handle
  // null when it finds nothing, so the third test catches the same case for another person, and
  // the last two may use the handle. When "ann" asks for "bob", who has no resource, she reads
  // "bob is no resource of it".
  if (ClosedFlag())
    why = "the project is closed";
  else if (!FindResource(aPersonId, resource) && own)
    why = "you are no resource of it";
  else if (resource.IsNull())
    why.Format("%s is no resource of it", person);
  else if (resource->ClosedFlag() && own)
    why = "your resource on it is closed";
  else if (resource->ClosedFlag())
    why.Format("the resource of %s on it is closed", person);
  if (why.IsEmpty())
    return OrkRefusal();
  OrkDString id;
  ProjectId(id);
  return OrkRefusal::Format("Project %s not available: %s.", static_cast<const char*>(id),
                            static_cast<const char*>(why));
}

bool TykMdlProject::FindResource(const OrkDString& aPersonId, TykMdlResourceOrkHandle& aOut)
{
  OrkHandleOrkTmpArray resources;
  int n = GetAssocs(TykAssocProjectResources, resources);
  // The output handle serves as the loop variable, so after a search without a match it holds the
  // last resource looked at and has to be released below.
  for (int i = 0; i < n; i++) {
    aOut = resources[i];
    OrkDString id;
    aOut->ResourceId(id);
    if (id == aPersonId)
      return true;
  }
  aOut.Release();
  return false;
}

void TykMdlProject::Dump(QamSaveStream& aStream, const TykDumpSelection& aSelection, TykActDumpTimeRec& aRecords)
{
  // The two parts are independent. With only the time selected, the project's block has a TimeRecs
  // section and no entries, the case in which LoadEntries leaves creator and creation date alone.
  if (aSelection.TheProjects) {
    DumpEntries(aStream);
    TykDumpFormat::Begin(aStream, TykDumpRow::Resources);
    TykActDumpResource resources;
    resources.SetStream(&aStream);
    resources.ExecuteOnPartners(*this, TykAssocProjectResources);
    TykDumpFormat::End(aStream);
  }
  if (aSelection.TheTime) {
    TykDumpFormat::Begin(aStream, TykDumpRow::TimeRecs);
    aRecords.ExecuteOnPartners(*this, TykAssocPTime);
    TykDumpFormat::End(aStream);
  }
}

void TykMdlProject::DumpEntries(QamSaveStream& aStream) const
{
  // Values that are not set get no entry, and a load treats a missing number or text as "keep what
  // is there".
  TykAddIfSet(aStream, R::ProjectDescription, TheDescription);
  TykAddIfSet(aStream, R::ProjectCustNumber, TheCustNumber);
  TykAddIfSet(aStream, R::ProjectBillable, TheBillable);
  TykAddIfSet(aStream, R::ProjectClosed, TheClosedFlag);
  TykAddIfSet(aStream, R::ProjectTimeEstimate, TheTimeEstimate);
  TykAddIfSet(aStream, R::ProjectRemarks, TheRemarks);
  TykAddIfSet(aStream, R::ProjectCreator, TheCreator);
  // Written whole: the stored date holds times past 2038, an int does not.
  if (TheCreationDate.IsSet())
    TykDumpFormat::AddNumber(aStream, R::ProjectCreationDate, TheCreationDate.GetTime());
}

namespace {
// The type of a letter n, o or p; -1 for anything else.
int TypeOfLetter(const OrkDString& aLetter)
{
  // The length is tested before the first character is read, so an empty text never gets indexed
  // and "nn" gives -1. The caller passes -1 on to CheckValues.
  for (int type = TykNormalTime; type < TykTimeTypeCount; type++)
    if (aLetter.Length() == 1 && aLetter[0] == TykMdlTimeRec::TypeLetter(type))
      return type;
  return -1;
}

// A resource block gives the person's resource its rates and closed flag
// (TykMdlResource::Load); one it leaves out keeps its value (0 and open for
// a new resource). A resource this load has taken a block for already
// skips another.
// False when the block is refused (and said so).
bool LoadResource(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject,
                  TykMdlProject::LoadedResources& aLoaded, TykLoadReport& aReport)
{
  OrkDString id;
  aStream.Get(TykDumpFormat::Name(R::ResourceId), id);
  TykMdlPersonOrkHandle person;
  if (id.IsEmpty()) {
    aReport.Error("Empty resource id...");
    return false;
  }
  if (!TykMdlPerson::FindPerson(id, person)) {
    aReport.Error("Resource %s not found...", (const char*)id);
    return false;
  }
  OrkDString project;
  aProject->ProjectId(project);
  // The pair of project and login is entered before the block is checked. A second block for the
  // same pair is therefore skipped with a warning even when the first was refused.
  bool first = aLoaded.insert({std::string(project), std::string(id)}).second;
  TykMdlResourceOrkHandle resource;
  bool existed = aProject->FindResource(id, resource);
  // Checked before the resource is made: a refused block makes nothing.
  OrkRefusal taken = first ? TykMdlResource::CheckBlock(aStream) : OrkRefusal();
  if (taken.IsRefused()) {
    OrkDString what;
    what.Format("resource %s on project %s", static_cast<const char*>(id), static_cast<const char*>(project));
    aReport.Message("%s", static_cast<const char*>(TykBlockRefused(existed, what, taken)));
    return false;
  }
  if (!existed)
    resource.NewObject("TykMdlResource", *aProject.Database());
  // Link is tried only for a first block whose resource is new. On a skip, only an object made in
  // this call is deleted; a resource the project had before stays.
  if (!first || (!existed && !resource->Link(aProject, person))) {
    aReport.Warning("Skipped resource: %s", (const char*)id);
    if (!existed)
      resource.DeleteObject();
    return false;
  }
  resource->Load(aStream);
  return true;
}

void LoadResources(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject,
                   TykMdlProject::LoadedResources& aLoaded, TykLoadReport& aReport)
{
  OrkDString name;
  OrkDString text;
  while (aStream.NextBlock(name, text)) {
    bool resource = TykDumpFormat::Is(name, R::Resource);
    bool taken = resource && LoadResource(aStream, aProject, aLoaded, aReport);
    if (!resource)
      aReport.Error("Illegal object in Resources section...");
    // Foreign objects, refused blocks and skipped ones all count as refused, since each leaves
    // taken false.
    aReport.TheRefused += taken ? 0 : 1;
    // Each block is closed whatever became of it, so that NextBlock goes on with its neighbour and
    // not inside it.
    aStream.EndBlock();
  }
}

// The outcome of one record block of a load.
enum class TimeRecLoad { Loaded, Skipped, Discarded, Full };

// Hours beyond a day are refused before a record is made, so that no
// empty record is left to block the day. A record of no hours (earlier
// versions kept one for `rt` of 0 hours) loses nothing: it is skipped and
// named, and the load stays whole; one of fewer than none is discarded
// and counted, never lost without a word. A full project refuses
// the record before it is made: the load then fails as a whole.
TimeRecLoad LoadTimeRec(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject, int aNumber,
                        TykLoadReport& aReport)
{
  OrkDString dateText, typeText, comment, user;
  // Read whole, so that hours of any size are named for what they are.
  long hours = 0;
  // The results of Get are kept to tell a missing entry from an empty one. The comment is
  // optional, so its result is not looked at.
  bool hasDate = aStream.Get(TykDumpFormat::Name(R::TimeRecDate), dateText);
  bool hasType = aStream.Get(TykDumpFormat::Name(R::TimeRecType), typeText);
  bool hasHours = aStream.Get(TykDumpFormat::Name(R::TimeRecHours), hours);
  bool hasUser = aStream.Get(TykDumpFormat::Name(R::TimeRecUser), user);
  aStream.Get(TykDumpFormat::Name(R::TimeRecComment), comment);
  OrkDate date;
  OrkRefusal fault;
  if (!hasDate || !hasType || !hasHours || !hasUser)
    fault = OrkRefusal::Because("it lacks one of TheDate, TheType, TheHours and TheUser");
  else if (!date.SetDay(dateText))
    fault = OrkRefusal::Format("illegal date %s", static_cast<const char*>(dateText));
  // The owner is the current user of the record's rule.
  TykSetCurrentUser(user);
  int type = TypeOfLetter(typeText);
  // Only the first fault is reported, and the values are judged after the switch to the owner,
  // because the rule looks at the current user.
  if (fault.IsOk())
    fault = TykMdlTimeRec::CheckValues(type, hours, comment);
  if (fault.IsRefused()) {
    OrkDString id;
    aProject->ProjectId(id);
    aReport.Error("Invalid TimeRec %d of project %s: %s.", aNumber, static_cast<const char*>(id),
                  static_cast<const char*>(fault.Text()));
    return TimeRecLoad::Discarded;
  }
  // Reached only by a record without a fault: one of 0 hours with an illegal date was discarded
  // above and is not merely skipped.
  if (hours == 0) {
    OrkDString id;
    aProject->ProjectId(id);
    aReport.Message("Skipped: time record %d of project %s (%s, %s), which holds no hours.", aNumber,
               static_cast<const char*>(id), static_cast<const char*>(dateText), static_cast<const char*>(user));
    return TimeRecLoad::Skipped;
  }
  TykMdlTimeRecOrkHandle record;
  if (!TykMdlTimeRec::Create(aProject, date, type, hours, record, comment)) {
    // Create only says that it failed, so RoomFor is asked whether lack of room explains it. It is
    // asked with true because the record may have needed a new week.
    OrkRefusal room = aProject->RoomFor(true);
    if (room.IsOk())
      return TimeRecLoad::Discarded;
    aReport.Error("%s", static_cast<const char*>(room.Text()));
    return TimeRecLoad::Full;
  }
  return TimeRecLoad::Loaded;
}

// Loading a record switches the current user to the record's owner, so
// that the record is filed in the owner's week. A null project discards
// every record (its block was refused). False when the project is full.
bool LoadTimeRecs(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject, TykLoadReport& aReport)
{
  OrkDString user;
  // Remembered here because LoadTimeRec leaves the record's owner as current user. The loop ends
  // through its condition and not by a return, so the restoring call below is reached for a full
  // project too.
  TykCurrentUser(user);
  int loaded = 0;
  int discarded = 0;
  int number = 0;
  bool full = false;
  OrkDString name;
  OrkDString text;
  if (aStream.BeginBlock(TykDumpFormat::Name(R::TimeRecs), text)) {
    // Testing full first keeps another block from being opened once the project has no room; the
    // block that met the limit is still closed.
    while (!full && aStream.NextBlock(name, text)) {
      if (!TykDumpFormat::Is(name, R::TimeRec)) {
        aReport.Error("Illegal object in TimRecs section...");
      } else {
        // The number used in messages counts the record blocks from 1; foreign objects between
        // them get none.
        TimeRecLoad outcome = aProject.IsNull() ? TimeRecLoad::Discarded
                                                : LoadTimeRec(aStream, aProject, ++number, aReport);
        full = outcome == TimeRecLoad::Full;
        // A skipped record enters neither count. Of five records, one with an illegal date and one
        // of 0 hours, three are loaded and one is discarded.
        loaded += outcome == TimeRecLoad::Loaded;
        discarded += outcome == TimeRecLoad::Discarded;
      }
      aStream.EndBlock();
    }
    aStream.EndBlock();
  }
  TykSetCurrentUser(user);
  aReport.TheDiscarded += discarded;
  if (full)
    return false;
  // A project's counts tell what it took, and stand only once it is stored.
  if (!aProject.IsNull()) {
    aReport.Counted("%4d time records loaded.", loaded);
    aReport.Counted("%4d time records discarded.", discarded);
  } else if (discarded > 0) {
    aReport.Message("%4d time records discarded.", discarded);
  }
  return true;
}
} // namespace

bool TykMdlProject::Load(QamRestoreStream& aStream, TykLoadReport& aReport, LoadedResources& aLoaded)
{
  // Expects a block that CheckBlock has accepted: the refusals of the number reading and of the
  // setters are not looked at during the load. The sections are then read in the order in which
  // Dump writes them.
  LoadEntries(aStream);
  OrkHandle self;
  This(self);
  TykMdlProjectOrkHandle project = self;
  OrkDString text;
  if (aStream.BeginBlock(TykDumpFormat::Name(R::Resources), text)) {
    LoadResources(aStream, project, aLoaded, aReport);
    aStream.EndBlock();
  }
  return LoadTimeRecs(aStream, project, aReport);
}

void TykMdlProject::SkipLoad(QamRestoreStream& aStream, TykLoadReport& aReport)
{
  TykMdlProjectOrkHandle none;
  // The result carries nothing here: without a project each record is discarded unread, so the
  // project can never turn out full.
  LoadTimeRecs(aStream, none, aReport);
}

// The creator and creation date describe the project as it was dumped:
// absent, they are empty and unset, not those of this load. A block with no
// entry at all (an export of registered time only) says nothing about the
// project, and its creator and creation date stay.
namespace {
// The order is the index order of the number arrays: 0 customer number, 1 billable, 2 closed, 3
// time estimate. LoadNumbers, CheckBlock and LoadEntries depend on it, so a new row has to be
// added in all of them.
const TykDumpRow TheNumberEntries[] = {R::ProjectCustNumber, R::ProjectBillable, R::ProjectClosed,
                                       R::ProjectTimeEstimate};

OrkRefusal LoadNumbers(QamRestoreStream& aStream, int (&aNumbers)[4])
{
  const TykDumpRow* rows = TheNumberEntries;
  return TykLoadWholeNumbers(aStream, {{rows[0], &aNumbers[0]},
                                       {rows[1], &aNumbers[1]},
                                       {rows[2], &aNumbers[2]},
                                       {rows[3], &aNumbers[3]}});
}
} // namespace

OrkRefusal TykMdlProject::CheckBlock(QamRestoreStream& aStream)
{
  OrkRefusal may = MayChange();
  if (may.IsRefused())
    return may;
  // Scratch space: the numbers are read only to learn whether they would be refused, and the
  // project's fields stay untouched.
  int numbers[4] = {};
  OrkRefusal taken = LoadNumbers(aStream, numbers);
  if (taken.IsRefused())
    return taken;
  return TykDumpFormat::CheckTexts(aStream, R::Project);
}

void TykMdlProject::LoadEntries(QamRestoreStream& aStream)
{
  // Filled with the present values, so an entry the block leaves out compares equal below and its
  // setter is not called.
  int numbers[] = {TheCustNumber, TheBillable ? 1 : 0, TheClosedFlag ? 1 : 0, TheTimeEstimate};
  LoadNumbers(aStream, numbers);
  Update();
  bool entries = TykLoadText(aStream, R::ProjectDescription, *this, &TykMdlProject::SetDescription);
  entries = std::any_of(std::begin(TheNumberEntries), std::end(TheNumberEntries),
                        [&](TykDumpRow aRow) { return aStream.Has(TykDumpFormat::Name(aRow)); }) ||
            entries;
  if (numbers[0] != TheCustNumber)
    SetCustNumber(numbers[0]);
  // ToggleBillable can only flip the flag, so it may be called only on a difference. A billable
  // project stays billable on 1 and is flipped on 0; any number but 0 counts as true.
  if ((numbers[1] != 0) != TheBillable)
    ToggleBillable();
  if ((numbers[2] != 0) != TheClosedFlag)
    SetClosedFlag(numbers[2] != 0);
  if (numbers[3] != TheTimeEstimate)
    SetTimeEstimate(numbers[3]);
  // The loading call has to stand left of the "||". On the right it would be skipped once an
  // earlier entry was found, and the remarks would not be loaded; the same holds for the creator
  // below.
  entries = TykLoadText(aStream, R::ProjectRemarks, *this, &TykMdlProject::SetRemarks) || entries;
  OrkDString creator;
  entries = aStream.Get(TykDumpFormat::Name(R::ProjectCreator), creator) || entries;
  long time = 0;
  bool dated = aStream.Get(TykDumpFormat::Name(R::ProjectCreationDate), time);
  // A creation date alone is enough to go on. Past this point a missing creator becomes empty and
  // a missing date unset.
  if (!entries && !dated)
    return;
  TheCreator = creator;
  OrkDate created;
  if (dated)
    created.SetTime(time);
  TheCreationDate = created;
}
