/*
 * Makes, changes, reads and dumps the hours one person books on one project, day and type. Create
 * checks the values, that no such record exists and that the project has room, then builds the
 * record with Init, SetHours and SetComment and deletes it if a step fails. A record holds no
 * person in its fields; Person climbs from the record to its week-project, the week and then the
 * person. NotifyChanged takes the first step of that path to pass changes up. Hours stay whole
 * tenths from typed text to dump, so no floating-point rounding comes in.
 */
#include "TykMdlTimeRec.h"

#include "OrkFileSave.h"
#include "OrkHot.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "OrkTypedText.h"
#include "QamEntry.h"
#include "TykAssocDefs.h"
#include "TykDumpFormat.h"
#include "TykIdTimeRec.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykModelUtil.h"
#include "TykUtil.h"
#include "WexAssocDefs.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexToolLink.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string>

ORK_STORED_CLASS(TykMdlTimeRec, WexModel);

namespace {
const short TheTimeRecVersion = 1;
// A booked day lies this far after midnight, so that summer-time shifts of
// an hour never move it into the neighbouring day.
const long TheDayOffset = 5200;
} // namespace

TykMdlTimeRec::TykMdlTimeRec() : TheType(TykNormalTime), TheHours(0), TheCommentState(CommentUnknown) {}

TykMdlTimeRec::~TykMdlTimeRec() {}

void TykMdlTimeRec::Attributes(OrkSaveDevice& aDevice)
{
  // Both branches run the same template, so a field added in Fields is visited alike on either
  // device.
  if (OrkFileSave* reader = OrkFileSave::Reading(aDevice))
    Fields(*reader);
  else
    Fields(aDevice);
}

// Version 0 had no comment: such a record keeps an empty one.
template <class Device>
ORK_HOT void TykMdlTimeRec::Fields(Device& aDevice)
{
  TykVersionedAttributes(*this, "TykMdlTimeRec", TheTimeRecVersion, aDevice, [&](short aVersion) {
    aDevice.Attribute("TheDate", TheDate);
    // TheType is an int but is stored as a long, so it passes through a local; on a save it just
    // gets its own value back.
    long type = TheType;
    aDevice.Attribute("( OrkEnum) TheType", type);
    TheType = int(type);
    aDevice.Attribute("TheHours", TheHours);
    if (aVersion >= 1)
      aDevice.Attribute("TheComment", TheComment);
  });
  // The restored text may differ from the one the answer was worked out for, so HasComment has to
  // look again.
  if (aDevice.IsRestore())
    TheCommentState = CommentUnknown;
}

void TykMdlTimeRec::NotifyChanged(const WexId& aAspect)
{
  WexModel::NotifyChanged(aAspect);
  // Other aspects, such as TykIdAspectTRComment, end at the record and do not reach the
  // week-project.
  if (aAspect != TykIdAspectTimeRec && aAspect != WexIdAspectInitialize)
    return;
  TykMdlWeekProjectOrkHandle weekProject;
  WeekProject(weekProject);
  if (!weekProject.IsNull())
    weekProject->NotifyChanged(aAspect);
}

// Told while the record still belongs to its week-project; the sums are
// read when the notices are run, after the record has gone.
void TykMdlTimeRec::Destruct()
{
  if (WexIsNotificationOn())
    NotifyChanged(TykIdAspectTimeRec);
  WexModel::Destruct();
}

bool TykMdlTimeRec::FindTimeRec(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate,
                                int aType, TykMdlTimeRecOrkHandle& aOut)
{
  aOut.Release();
  TykMdlWeekOrkHandle week;
  TykMdlWeekProjectOrkHandle weekProject;
  return TykMdlWeek::FindWeek(aDate, week, false) &&
         week->FindWeekProject(aProject, weekProject, false) &&
         weekProject->FindTimeRec(aDate.WeekDay(), aType, aOut);
}

namespace {
bool IsDigit(char aChar)
{
  return aChar >= '0' && aChar <= '9';
}

// Whether the digits after a decimal mark are at most those of aLimit
// ("001" is .001): both read as if filled up with zeros.
bool FractionAtMost(const std::string& aDigits, const std::string& aLimit, bool aOrEqual)
{
  // Equal lengths make the order of the texts the order of the numbers: "0009" against "001" is
  // compared as "0009" against "0010" and is less.
  size_t length = std::max(aDigits.size(), aLimit.size());
  std::string digits = aDigits + std::string(length - aDigits.size(), '0');
  std::string limit = aLimit + std::string(length - aLimit.size(), '0');
  return aOrEqual ? digits <= limit : digits < limit;
}
} // namespace

// The digits are read as text, never through a double or the C library's
// number reading (which takes hexadecimal, exponents and the locale's
// mark): 23.99999999999 is cut to 23.9 and never rounds up into 24.
bool TykMdlTimeRec::TextToTenths(const OrkDString& aText, int& aTenths)
{
  std::string text(aText);
  size_t first = text.find_first_not_of(" \t");
  size_t last = text.find_last_not_of(" \t");
  if (first == std::string::npos)
    return false;
  text = text.substr(first, last - first + 1);
  bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+')
    text.erase(0, 1);
  // Splits at the first mark; a second one stays in the fraction and fails the digit test, so
  // "1.2.3" is refused. Without a mark the whole text is the whole part.
  size_t mark = text.find_first_of(".,");
  std::string whole = text.substr(0, mark);
  std::string fraction = mark == std::string::npos ? "" : text.substr(mark + 1);
  bool digitsOnly = std::all_of(whole.begin(), whole.end(), IsDigit) &&
                    std::all_of(fraction.begin(), fraction.end(), IsDigit);
  // ".5" and "5." pass with one side empty; a lone mark or sign has no digit and is refused.
  if (!digitsOnly || whole.size() + fraction.size() == 0)
    return false;
  // Leading zeros go first, so that "007" is 7 and "000" becomes empty, read as 0. More than two
  // digits left are over 24 anyway, and atoi never gets a number too big for an int.
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.size() > 2)
    return false;
  int hours = whole.empty() ? 0 : atoi(whole.c_str());
  const int maxHours = TheMaxTenths / 10;
  // A negative number passes only above -0.001, as "-0.0009" does, and gives 0. At 24 hours the
  // fraction decides: "24.001" passes, "24.0011" does not.
  bool inRange = negative ? hours == 0 && FractionAtMost(fraction, "001", false)
                          : hours < maxHours || (hours == maxHours && FractionAtMost(fraction, "001", true));
  if (!inRange)
    return false;
  // "7.25" gives 7 * 10 + 2 = 72; "24.001" gives 240, as only the first decimal counts.
  aTenths = negative || fraction.empty() ? hours * 10 : hours * 10 + fraction[0] - '0';
  return true;
}

char TykMdlTimeRec::TypeLetter(int aType)
{
  // Indexed by the stored type, so the order must follow TykTimeType.
  static const char letters[] = {'n', 'o', 'p'};
  return TykIsTimeType(aType) ? letters[aType] : '\0';
}

OrkRefusal TykMdlTimeRec::MayCreate(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType)
{
  TykMdlTimeRecOrkHandle existing;
  if (!FindTimeRec(aProject, aDate, aType, existing))
    return OrkRefusal();
  OrkDString id, day;
  TykMdlProjectOrkHandle project = aProject;
  project->ProjectId(id);
  aDate.FormatDay(day);
  static const char* const types[] = {"Normal time", "Overtime", "Paid overtime"};
  return OrkRefusal::Format("%s on %s for %s is registered already.", TykIsTimeType(aType) ? types[aType] : "Time",
                            static_cast<const char*>(id), static_cast<const char*>(day));
}

OrkRefusal TykMdlTimeRec::CheckValues(int aType, long aTenths, const OrkDString& aComment)
{
  OrkDString owner;
  TykCurrentUser(owner);
  TykMdlPersonOrkHandle person;
  if (!TykIsTimeType(aType))
    return OrkRefusal::Because("its type is none of n, o and p");
  if (aTenths < 0)
    return OrkRefusal::Format("%ld tenths of an hour are less than none", aTenths);
  // aTenths is a long, so that a number beyond an int can be refused here before a caller narrows
  // it to Create's int.
  if (aTenths > INT_MAX)
    return OrkRefusal::Because("TheHours is far more than a day");
  if (aTenths > TheMaxTenths)
    return OrkRefusal::Format("%ld tenths of an hour are more than a day", aTenths);
  if (!TykMdlPerson::FindPerson(owner, person))
    return OrkRefusal::Format("no person %s", static_cast<const char*>(owner));
  OrkRefusal comment = OrkCheckKeptText(aComment, TykDumpFormat::TextKind(TykDumpRow::TimeRecComment));
  if (comment.IsRefused())
    return OrkRefusal::Format("TheComment: %s", static_cast<const char*>(comment.Text()));
  return comment;
}

bool TykMdlTimeRec::Create(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType, int aTenths,
                           TykMdlTimeRecOrkHandle& aOut, const OrkDString& aComment)
{
  aOut.Release();
  TykMdlProjectOrkHandle project = aProject;
  // These checks come before NewObject, so a refusal here leaves nothing to undo.
  if (CheckValues(aType, aTenths, aComment).IsRefused() || MayCreate(aProject, aDate, aType).IsRefused() ||
      project->RoomFor().IsRefused())
    return false;
  aOut.NewObject("TykMdlTimeRec", *aProject.Database());
  // Init comes first because it files the record: the notices of SetHours and SetComment then find
  // the week-project. A failed step is undone by deleting the whole record.
  if (aOut->Init(aProject, aDate, aType) && aOut->SetHours(aTenths) && aOut->SetComment(aComment).IsOk())
    return true;
  aOut.DeleteObject();
  aOut.Release();
  return false;
}

bool TykMdlTimeRec::Init(const TykMdlProjectOrkHandle& aProject, const OrkDate& aDate, int aType)
{
  OrkAssertText(!aProject.IsNull(), "!aProject.IsNull( )");
  TheDate.SetTime(aDate.GetTime() + TheDayOffset);
  TheType = aType;
  TykMdlTimeRecOrkHandle self;
  This(self);
  TykMdlProjectOrkHandle project = aProject;
  // The project is linked first; when it takes no record, no week is looked up or made.
  bool ok = project->AddTimeRec(self);
  if (ok) {
    TykMdlWeekOrkHandle week;
    ok = TykMdlWeek::FindWeek(TheDate, week, true) && week->AddTimeRec(self);
  }
  Update();
  return ok;
}

bool TykMdlTimeRec::SetHours(int aTenths)
{
  if (aTenths < 0 || aTenths > TheMaxTenths)
    return false;
  TykSetField(*this, TheHours, short(aTenths), TykIdAspectTimeRec);
  return true;
}

void TykMdlTimeRec::HoursText(OrkDString& aOut) const
{
  aOut = "";
  AppendTenthsText(TheHours, aOut);
}

// The text "%*.1f" gives for the hours, written from the digits: a
// listing of a project's thousands of records formats no floating-point
// number for each.
void TykMdlTimeRec::AppendTenthsText(int aTenths, OrkDString& aOut, int aWidth)
{
  // Filled from the back, as the digits come out last first. The longest int takes 12 characters:
  // ten digits, the mark and the sign.
  char text[16];
  char* end = text + sizeof text;
  char* at = end;
  // Negating as unsigned also holds for INT_MIN, whose positive value no int can take.
  unsigned magnitude = aTenths < 0 ? 0u - static_cast<unsigned>(aTenths) : static_cast<unsigned>(aTenths);
  *--at = static_cast<char>('0' + magnitude % 10);
  *--at = '.';
  magnitude /= 10;
  // Runs at least once, so that 5 becomes "0.5" with its leading zero, as 75 becomes "7.5".
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (aTenths < 0)
    *--at = '-';
  for (int pad = aWidth - static_cast<int>(end - at); pad > 0; pad--)
    aOut += ' ';
  aOut.AppendBytes(at, static_cast<int>(end - at));
}

void TykMdlTimeRec::TypeText(OrkDString& aOut) const
{
  aOut = "";
  AppendTypeText(aOut);
}

void TykMdlTimeRec::AppendTypeText(OrkDString& aOut) const
{
  char letter = TypeLetter(TheType);
  if (letter != '\0')
    aOut += letter;
  else
    aOut += "unknown";
}

void TykMdlTimeRec::DateText(OrkDString& aOut) const
{
  TheDate.FormatDay(aOut);
}

void TykMdlTimeRec::AsText(OrkDString& aOut) const
{
  DateText(aOut);
  char letter = TypeLetter(TheType);
  if (letter != '\0')
    aOut += letter;
}

OrkRefusal TykMdlTimeRec::SetComment(const OrkDString& aComment)
{
  OrkRefusal text = TykSetText(*this, TheComment, aComment, TykIdAspectTRComment,
                                   TykDumpFormat::TextKind(TykDumpRow::TimeRecComment));
  if (text.IsRefused())
    return text;
  TheCommentState = CommentUnknown;
  // The comment's own aspect stops at the record, so the week-project is told by this second
  // notice.
  NotifyChanged(TykIdAspectTimeRec);
  return text;
}

// Works the answer out on the first call and keeps it; whatever changes TheComment must set
// TheCommentState back to CommentUnknown, as SetComment and Fields do.
bool TykMdlTimeRec::HasComment()
{
  if (TheCommentState == CommentUnknown)
    TheCommentState = TykWithoutBlanks(TheComment, false).IsEmpty() ? CommentNo : CommentYes;
  return TheCommentState == CommentYes;
}

bool TykMdlTimeRec::IsValid() const
{
  return TheHours >= 0 && TheDate.IsSet();
}

bool TykMdlTimeRec::Project(TykMdlProjectOrkHandle& aOut)
{
  aOut.Release();
  return GetAssoc(TykAssocTProj, aOut);
}

void TykMdlTimeRec::WeekProject(TykMdlWeekProjectOrkHandle& aOut)
{
  aOut.Release();
  OrkHandleOrkTmpArray owners;
  int n = GetAssocs(WexAssocParent, owners);
  // Parents of other types are passed over; the first week-project is taken, and aOut stays null
  // when there is none.
  for (int i = 0; i < n && aOut.IsNull(); i++) {
    OrkStorableOrkHandle owner = owners[i];
    if (owner->IsOfType("TykMdlWeekProject"))
      aOut = owner;
  }
}

// A missing link on the way up is reported and leaves aOut null, so callers test it before use.
void TykMdlTimeRec::Person(TykMdlPersonOrkHandle& aOut)
{
  aOut.Release();
  TykMdlWeekProjectOrkHandle weekProject;
  WeekProject(weekProject);
  if (weekProject.IsNull()) {
    WexError("TykMdlTimeRec without person.");
    return;
  }
  TykMdlWeekOrkHandle week;
  if (!weekProject->Week(week)) {
    WexError("TykMdlWeekProject without week (owner).");
    return;
  }
  week->Person(aOut);
}

void TykMdlTimeRec::UserId(OrkDString& aOut)
{
  TykMdlPersonOrkHandle person;
  Person(person);
  if (!person.IsNull())
    person->UserId(aOut);
}

ORK_HOT void TykMdlTimeRec::Dump(QamSaveStream& aStream, const OrkDString& aOwner, const OrkDString& aDay)
{
  if (aOwner.IsEmpty()) {
    OrkError("TimRec without owner.\n");
    TykDumpFormat::AddBlock(aStream, TykDumpRow::TimeRec, nullptr, 0);
    return;
  }
  // The entries' names, looked up once: a dump writes a block per record.
  using R = TykDumpRow;
  static const QamEntry TheNames[] = {TykDumpFormat::Entry(R::TimeRecDate, {}),
                                      TykDumpFormat::Entry(R::TimeRecType, {}),
                                      TykDumpFormat::Entry(R::TimeRecHours, {}),
                                      TykDumpFormat::Entry(R::TimeRecComment, {}),
                                      TykDumpFormat::Entry(R::TimeRecUser, {})};
  // One place for each of TheNames; a name added there needs one more here.
  QamEntry entries[5];
  size_t count = 0;
  // The values are views, not copies: aDay, aOwner, letter and hours must stay alive until
  // AddBlock below has run.
  auto add = [&](const QamEntry& aName, std::string_view aValue) {
    entries[count] = aName;
    entries[count++].TheValue = aValue;
  };
  auto text = [](const OrkDString& aText) { return std::string_view(aText, aText.Length()); };
  const char letter = TypeLetter(TheType);
  char hours[16];
  // Written as tenths, so 7.5 hours read 75. to_chars adds no NUL, so the length comes from the
  // end it returns.
  char* hoursEnd = std::to_chars(hours, hours + sizeof hours, Hours()).ptr;
  add(TheNames[0], text(aDay));
  add(TheNames[1], letter != '\0' ? std::string_view(&letter, 1) : "unknown");
  add(TheNames[2], std::string_view(hours, hoursEnd - hours));
  if (!TheComment.IsEmpty())
    add(TheNames[3], text(TheComment));
  add(TheNames[4], text(aOwner));
  TykDumpFormat::AddBlock(aStream, R::TimeRec, entries, count);
}
