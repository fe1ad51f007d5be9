/*
 * Reads the blocks of a dump back into persons and projects. The caller has already entered the
 * item's block and supplies the object to fill; entries are fetched by name, and nested blocks are
 * entered and left here. A project takes its own entries first, then its resources, then its time
 * records. Resources and records refer to persons by user id, so those persons must exist before.
 * Loading records changes the current user for a while, and LoadTimeRecs puts it back.
 */
#include "TykDumpReader.h"

#include "OrkDate.h"
#include "QamRestoreStream.h"
#include "TykFieldAccess.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykMdlTimeRec.h"
#include "TykUtil.h"
#include "WexMonitor.h"

namespace {
// A text entry into a model's setter, when present.
template <class Model>
void LoadText(QamRestoreStream& aStream, const char* aName, Model& aModel,
              void (Model::*aSetter)(const OrkDString&))
{
  // Without the entry the setter is not called, and the model keeps the value it has.
  OrkDString value;
  if (aStream.Get(aName, value))
    (aModel.*aSetter)(value);
}
} // namespace

void TykDumpReader::LoadPerson(QamRestoreStream& aStream, TykMdlPersonOrkHandle& aPerson)
{
  TykMdlPerson& person = *aPerson;
  person.Update();
  LoadText(aStream, "FirstName", person, &TykMdlPerson::SetFirstName);
  LoadText(aStream, "Surname", person, &TykMdlPerson::SetSurname);
  LoadText(aStream, "Directory", person, &TykMdlPerson::SetRptDirectory);
  int number = 0;
  if (aStream.Get("EmployeeNumber", number))
    person.SetEmployeeNumber(number);
  LoadText(aStream, "EmailAddress", person, &TykMdlPerson::SetEmailAddress);
  LoadText(aStream, "PhoneWork", person, &TykMdlPerson::SetPhoneWork);
  LoadText(aStream, "PhonePriv", person, &TykMdlPerson::SetPhonePriv);
  // The dump holds the password in its encoded form, so it is put into the field as it stands.
  OrkDString passwd;
  if (aStream.Get("Passwd", passwd))
    TykFieldAccess::SetText(person, "ThePasswd", passwd);
  if (aStream.Get("CGIFlag", number))
    person.SetCGIFlag(number != 0);
}

void TykDumpReader::LoadProject(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject)
{
  LoadProjectEntries(aStream, aProject);
  OrkDString text;
  if (aStream.BeginBlock("Resources", text)) {
    LoadResources(aStream, aProject);
    aStream.EndBlock();
  }
  LoadTimeRecs(aStream, aProject);
}

// The creator and creation date describe the project as it was dumped:
// absent, they are empty and unset, not those of this load.
void TykDumpReader::LoadProjectEntries(QamRestoreStream& aStream,
                                       TykMdlProjectOrkHandle& aProject)
{
  TykMdlProject& project = *aProject;
  project.Update();
  LoadText(aStream, "TheDescription", project, &TykMdlProject::SetDescription);
  int number = 0;
  if (aStream.Get("TheCustNumber", number))
    project.SetCustNumber(number);
  // The flag can only be toggled, so it is compared first: an entry of 1 flips a project that is
  // not billable and leaves a billable one alone.
  bool billable = false;
  project.IsBillable(billable);
  if (aStream.Get("IsBillable", number) && (number != 0) != billable)
    project.ToggleBillable();
  if (aStream.Get("TheClosedFlag", number))
    project.SetClosedFlag(number != 0);
  if (aStream.Get("TheTimeEstimate", number))
    project.SetTimeEstimate(number);
  LoadText(aStream, "TheRemarks", project, &TykMdlProject::SetRemarks);
  OrkDString creator;
  aStream.Get("TheCreator", creator);
  TykFieldAccess::SetText(project, "TheCreator", creator);
  OrkDate created;
  if (aStream.Get("TheCreationDate", number))
    created.SetTime(number);
  TykFieldAccess::SetDate(project, "TheCreationDate", created);
}

void TykDumpReader::LoadResources(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject)
{
  OrkDString name;
  OrkDString text;
  // A block of another type is reported and left like the others, so the resources after it are
  // still read.
  while (aStream.NextBlock(name, text)) {
    if (name == "TykMdlResource")
      LoadResource(aStream, aProject);
    else
      WexError("Illegal object in Resources section...");
    aStream.EndBlock();
  }
}

// A resource block without rates or flag gives 0 and open.
void TykDumpReader::LoadResource(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject)
{
  OrkDString id;
  int normalRate = 0;
  int overtimeRate = 0;
  int closed = 0;
  aStream.Get("ResourceId", id);
  aStream.Get("NormalRate", normalRate);
  aStream.Get("OvertimeRate", overtimeRate);
  aStream.Get("ClosedFlag", closed);
  TykMdlPersonOrkHandle person;
  // Id and person are checked before the object is made, so these two refusals leave nothing to
  // delete.
  if (id.IsEmpty()) {
    WexError("Empty resource id...");
    return;
  }
  if (!TykMdlPerson::FindPerson(id, person)) {
    WexError("Resource %s not found...", (const char*)id);
    return;
  }
  TykMdlResourceOrkHandle resource;
  resource.NewObject("TykMdlResource", *aProject.Database());
  // When the link is refused, the new object is deleted again and the rates read above are
  // dropped.
  if (!resource->Link(aProject, person)) {
    WexWarning("Skipped resource: %s", (const char*)id);
    resource.DeleteObject();
    return;
  }
  resource->SetNormalRate(normalRate);
  resource->SetOvertimeRate(overtimeRate);
  resource->SetClosedFlag(closed != 0);
}

// Loading a record switches the current user to the record's owner, so
// that the record is filed in the owner's week.
void TykDumpReader::LoadTimeRecs(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject)
{
  // Kept for the end, as each valid record makes its own user the current one.
  OrkDString user;
  TykCurrentUser(user);
  int loaded = 0;
  int discarded = 0;
  OrkDString name;
  OrkDString text;
  if (aStream.BeginBlock("TimRecs", text)) {
    while (aStream.NextBlock(name, text)) {
      if (name != "TykMdlTimeRec") {
        WexError("Illegal object in TimRecs section...");
      } else {
        int result = LoadTimeRec(aStream, aProject);
        // LoadTimeRec gives 1 for a loaded record, -1 for a refused one and 0 for one without
        // hours, which counts as neither. Results of 1, 0, -1 and 1 make two loaded and one
        // discarded.
        loaded += result > 0;
        discarded += result < 0;
      }
      aStream.EndBlock();
    }
    aStream.EndBlock();
  }
  WexMessage("%4d time records loaded.", loaded);
  WexMessage("%4d time records discarded.", discarded);
  TykSetCurrentUser(user);
}

// Hours beyond a day are refused before a record is made, so that no
// empty record is left to block the day.
int TykDumpReader::LoadTimeRec(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject)
{
  OrkDString dateText, typeText, comment, user;
  int hours = 0;
  bool hasDate = aStream.Get("TheDate", dateText);
  bool hasType = aStream.Get("TheType", typeText);
  bool hasHours = aStream.Get("TheHours", hours);
  bool hasUser = aStream.Get("TheUser", user);
  // The comment is the one entry a record may lack.
  bool complete = hasDate && hasType && hasHours && hasUser;
  aStream.Get("TheComment", comment);
  OrkDate date;
  TykMdlPersonOrkHandle person;
  int type = TypeOfLetter(typeText);
  // Hours are counted in tenths: 240 is a full day and still passes, 241 is refused. The person is
  // looked up last, once the other tests have passed.
  if (!complete || !date.SetDate(dateText) || type < 0 || hours > 240 ||
      !TykMdlPerson::FindPerson(user, person)) {
    WexError("Invalid TimeRec...");
    return -1;
  }
  // Must come before Init, which files the record in the week of the current user.
  TykSetCurrentUser(user);
  if (hours <= 0)
    return 0;
  TykMdlTimeRecOrkHandle record;
  record.NewObject("TykMdlTimeRec", *aProject.Database());
  if (!record->Init(aProject, date, type)) {
    record.DeleteObject();
    return -1;
  }
  OrkDString hoursText;
  // SetHours takes text, so the tenths are turned into hours with one decimal: 75 becomes 7.5.
  hoursText.Format("%3.1f", hours / 10.0);
  record->SetHours(hoursText);
  record->SetComment(comment);
  return 1;
}

// Gives the type's number, the letter's place in the list: n is 0, o is 1, p is 2. Any other text
// gives -1, which makes LoadTimeRec refuse the record.
int TykDumpReader::TypeOfLetter(const OrkDString& aLetter)
{
  const char* letters[] = {"n", "o", "p"};
  for (int type = 0; type < 3; type++)
    if (aLetter == letters[type])
      return type;
  return -1;
}
