/*
 * Describes the blocks and entries of a dump in one table and does the writing and checking by it.
 * Callers name a row of TykDumpRow; the row gives the spelling in the file and the kind of value,
 * and the writing methods assert that the kind fits before they pass the value to the stream.
 * Begin and End bracket a block whose entries are added one by one, while Entry builds the items
 * that AddBlock writes at once. For reading, Find and Is match names from a file, and CheckTexts
 * tests the texts of a block.
 */
#include "TykDumpFormat.h"

#include "OrkAssert.h"
#include "OrkRefusal.h"
#include "QamRestoreStream.h"
#include "QamSaveStream.h"

#include <cstring>
#include <iterator>

namespace {
using K = TykDumpKind;
using R = TykDumpRow;

// An empty name marks the row of the block itself, and its kind then tells of the text that
// follows the block's name. The other rows are entries, tied to their block by the same block
// string, so a block's spelling must agree in all its rows.
constexpr TykDumpEntry TheEntries[] = {
  {R::Dump, "TramvokDump", "", K::None},
  {R::Persons, "Persons", "", K::None},
  {R::Person, "TykMdlPerson", "", K::Login},
  {R::PersonFirstName, "TykMdlPerson", "FirstName", K::Line},
  {R::PersonSurname, "TykMdlPerson", "Surname", K::Line},
  {R::PersonDirectory, "TykMdlPerson", "Directory", K::Line},
  {R::PersonEmployeeNumber, "TykMdlPerson", "EmployeeNumber", K::Number},
  {R::PersonEmailAddress, "TykMdlPerson", "EmailAddress", K::Line},
  {R::PersonPhoneWork, "TykMdlPerson", "PhoneWork", K::Line},
  {R::PersonPhonePriv, "TykMdlPerson", "PhonePriv", K::Line},
  {R::PersonPasswd, "TykMdlPerson", "Passwd", K::Line},
  {R::PersonCGIFlag, "TykMdlPerson", "CGIFlag", K::Flag},
  {R::Projects, "Projects", "", K::None},
  {R::Project, "TykMdlProject", "", K::Id},
  {R::ProjectDescription, "TykMdlProject", "TheDescription", K::Line},
  {R::ProjectCustNumber, "TykMdlProject", "TheCustNumber", K::Number},
  {R::ProjectBillable, "TykMdlProject", "IsBillable", K::Flag},
  {R::ProjectClosed, "TykMdlProject", "TheClosedFlag", K::Flag},
  {R::ProjectTimeEstimate, "TykMdlProject", "TheTimeEstimate", K::Number},
  {R::ProjectRemarks, "TykMdlProject", "TheRemarks", K::Lines},
  {R::ProjectCreator, "TykMdlProject", "TheCreator", K::Login},
  {R::ProjectCreationDate, "TykMdlProject", "TheCreationDate", K::Date},
  {R::Resources, "Resources", "", K::None},
  {R::Resource, "TykMdlResource", "", K::None},
  {R::ResourceId, "TykMdlResource", "ResourceId", K::Login},
  {R::ResourceNormalRate, "TykMdlResource", "NormalRate", K::Number},
  {R::ResourceOvertimeRate, "TykMdlResource", "OvertimeRate", K::Number},
  {R::ResourceClosed, "TykMdlResource", "ClosedFlag", K::Flag},
  {R::TimeRecs, "TimRecs", "", K::None},
  {R::TimeRec, "TykMdlTimeRec", "", K::None},
  {R::TimeRecDate, "TykMdlTimeRec", "TheDate", K::Date},
  {R::TimeRecType, "TykMdlTimeRec", "TheType", K::Id},
  {R::TimeRecHours, "TykMdlTimeRec", "TheHours", K::Number},
  {R::TimeRecComment, "TykMdlTimeRec", "TheComment", K::Lines},
  {R::TimeRecUser, "TykMdlTimeRec", "TheUser", K::Login},
  {R::Annotations, "Annotations", "", K::Login},
  {R::Annotation, "TykMdlAnnotation", "", K::Date},
  {R::AnnotationRemark, "TykMdlAnnotation", "Remark", K::Lines},
  {R::Weeks, "Weeks", "", K::Login},
  {R::Week, "TykMdlWeek", "", K::Date},
  {R::WeekProject, "TykMdlWeekProject", "", K::Id},
  {R::Settings, "Settings", "", K::None},
  {R::SettingsAccessControl, "Settings", "AccessControl", K::Flag},
  {R::SettingsTimeOffProject, "Settings", "TimeOffProject", K::Id},
  {R::Printers, "Printers", "", K::None},
  {R::Printer, "WexMdlPrinter", "", K::Login},
  {R::PrinterPrintCmd, "WexMdlPrinter", "PrintCmd", K::Line},
  {R::PrinterFileName, "WexMdlPrinter", "FileName", K::Line},
  {R::PrinterPrintToFile, "WexMdlPrinter", "PrintToFile", K::Flag},
  {R::PrinterDocSize, "WexMdlPrinter", "DocSize", K::Number},
  {R::PrinterDocOrient, "WexMdlPrinter", "DocOrient", K::Number},
};

// A row's place in the table is its value: rows are found by index.
constexpr bool RowsInOrder()
{
  for (size_t i = 0; i < std::size(TheEntries); i++)
    if (TheEntries[i].TheRow != static_cast<R>(i))
      return false;
  return true;
}
// Checked at build time: two swapped rows stop the build instead of lending each other their names
// and kinds.
static_assert(RowsInOrder(), "TheEntries lists the rows in the order of TykDumpRow");

const TykDumpEntry& RowOf(TykDumpRow aRow)
{
  // Person is the third row, so its value is 2 and it reads TheEntries[2].
  return TheEntries[static_cast<size_t>(aRow)];
}

bool IsText(TykDumpKind aKind)
{
  return aKind == K::Id || aKind == K::Login || aKind == K::Line || aKind == K::Lines;
}

// A date is written as its day's text in quotes (a time record's, a day
// note's) or as its seconds in digits (a project's creation).
bool IsQuoted(TykDumpKind aKind)
{
  // A date is quoted without being a text, so CheckTexts passes over it while AddText accepts it.
  return IsText(aKind) || aKind == K::Date;
}

// The row of an entry of aRow's block, to be written by a kind aWrites takes.
const TykDumpEntry& EntryOf(TykDumpRow aRow, bool aWrites)
{
  const TykDumpEntry& row = RowOf(aRow);
  // A row of a block itself has no entry name to write, so it is refused here along with a kind
  // that does not fit the calling method.
  OrkAssertText(*row.TheName != '\0' && aWrites, "an entry of the kind the dump's format gives it");
  return row;
}
} // namespace

const TykDumpEntry* TykDumpFormat::Entries(size_t& aCount)
{
  aCount = std::size(TheEntries);
  return TheEntries;
}

const char* TykDumpFormat::Name(TykDumpRow aRow)
{
  const TykDumpEntry& row = RowOf(aRow);
  // Persons gives "Persons", its block name, while PersonSurname gives "Surname".
  return *row.TheName == '\0' ? row.TheBlock : row.TheName;
}

bool TykDumpFormat::Is(const char* aName, TykDumpRow aRow)
{
  const TykDumpEntry& row = RowOf(aRow);
  // An entry's row is refused because only block names are compared: PersonSurname would otherwise
  // match "TykMdlPerson".
  OrkAssertText(*row.TheName == '\0', "a block's own row");
  return strcmp(aName, row.TheBlock) == 0;
}

const TykDumpEntry* TykDumpFormat::Find(TykDumpRow aBlock, const char* aName)
{
  // Only the block string of aBlock counts, so any row of the block will do. An empty aName finds
  // the block's own row, and a name the block does not have gives null. The result points into the
  // static table and stays valid.
  const char* block = RowOf(aBlock).TheBlock;
  for (const TykDumpEntry& entry : TheEntries)
    if (strcmp(entry.TheBlock, block) == 0 && strcmp(entry.TheName, aName) == 0)
      return &entry;
  return nullptr;
}

OrkTextKind TykDumpFormat::TextKind(TykDumpRow aRow)
{
  const TykDumpEntry& row = RowOf(aRow);
  OrkAssertText(IsText(row.TheKind), "a text entry of the dump's format");
  switch (row.TheKind) {
  case K::Line: return OrkTextKind::Line;
  case K::Lines: return OrkTextKind::Lines;
  // Id and Login end up here and are held to the same rule; the assertion above keeps out the
  // kinds that are no text.
  default: return OrkTextKind::Id;
  }
}

OrkRefusal TykDumpFormat::CheckTexts(QamRestoreStream& aStream, TykDumpRow aBlock)
{
  const char* block = RowOf(aBlock).TheBlock;
  for (const TykDumpEntry& entry : TheEntries) {
    // Passes over other blocks, the block's own row and the entries that hold no text.
    if (strcmp(entry.TheBlock, block) != 0 || *entry.TheName == '\0' || !IsText(entry.TheKind))
      continue;
    OrkDString value;
    // An entry that the stream does not have counts as accepted, since entries may be absent.
    OrkRefusal text = aStream.Get(entry.TheName, value) ? OrkCheckKeptText(value, TextKind(entry.TheRow))
                                                         : OrkRefusal();
    // The first refused text in table order ends the check, and its entry name is put before the
    // reason, as in "Surname: " and the reason.
    if (text.IsRefused())
      return OrkRefusal::Format("%s: %s", entry.TheName, static_cast<const char*>(text.Text()));
  }
  return OrkRefusal();
}

const char* TykDumpFormat::KindName(TykDumpKind aKind)
{
  switch (aKind) {
  case K::None: return "-";
  case K::Id: return "id";
  case K::Login: return "login";
  case K::Line: return "text of one line";
  case K::Lines: return "text of lines";
  case K::Number: return "whole number";
  case K::Flag: return "flag";
  case K::Date: return "date";
  }
  // Reached only by a value outside the enumeration. Without a default case a compiler can warn
  // when a new kind has no name here.
  return "";
}

void TykDumpFormat::Begin(QamSaveStream& aStream, TykDumpRow aRow, const char* aText)
{
  const TykDumpEntry& row = RowOf(aRow);
  // The two comparisons must agree: a block of kind None takes a null text and any other kind
  // needs one. So Persons is begun with null and Person with a login.
  OrkAssertText(*row.TheName == '\0' && (row.TheKind == K::None) == (aText == nullptr),
                "a block with the text the dump's format gives it");
  aStream.BeginBlock(row.TheBlock, aText);
}

void TykDumpFormat::End(QamSaveStream& aStream)
{
  aStream.EndBlock();
}

void TykDumpFormat::AddText(QamSaveStream& aStream, TykDumpRow aRow, const char* aValue)
{
  // Takes the quoted kinds, which include a date written as its day's text.
  aStream.Add(EntryOf(aRow, IsQuoted(RowOf(aRow).TheKind)).TheName, aValue);
}

void TykDumpFormat::AddNumber(QamSaveStream& aStream, TykDumpRow aRow, long aValue)
{
  K kind = RowOf(aRow).TheKind;
  // A date is taken here as well, for the form in seconds; the caller picks the form by calling
  // this method or AddText.
  aStream.Add(EntryOf(aRow, kind == K::Number || kind == K::Date).TheName, aValue);
}

void TykDumpFormat::AddFlag(QamSaveStream& aStream, TykDumpRow aRow, bool aValue)
{
  // A flag is written as the number 1 or 0.
  aStream.Add(EntryOf(aRow, RowOf(aRow).TheKind == K::Flag).TheName, aValue ? 1L : 0L);
}

QamEntry TykDumpFormat::Entry(TykDumpRow aRow, std::string_view aValue)
{
  // Any kind is accepted, because the value comes as text already and the kind only decides on the
  // quotes. A number is passed as its digits; a date is quoted here, so its form in seconds has to
  // go through AddNumber.
  const TykDumpEntry& row = EntryOf(aRow, true);
  return {row.TheName, aValue, IsQuoted(row.TheKind)};
}

void TykDumpFormat::AddBlock(QamSaveStream& aStream, TykDumpRow aRow, const QamEntry* aEntries, size_t aCount)
{
  const TykDumpEntry& row = RowOf(aRow);
  // There is no parameter for a block's text, so a block that carries one, such as Person, has to
  // be written with Begin and End.
  OrkAssertText(*row.TheName == '\0' && row.TheKind == K::None, "a block without text");
  aStream.AddBlock(row.TheBlock, aEntries, aCount);
}

void TykDumpFormat::AddComment(QamSaveStream& aStream, const char* aText)
{
  aStream.AddComment(aText);
}
