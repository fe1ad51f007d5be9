#include "TykDumpFormat.h"

#include "OrkAssert.h"
#include "OrkRefusal.h"
#include "QamRestoreStream.h"

#include <cstring>
#include <iterator>

namespace {
using K = TykDumpKind;

const TykDumpEntry TheEntries[] = {
  {"TramvokDump", "", K::None},
  {"Persons", "", K::None},
  {"TykMdlPerson", "", K::Login},
  {"TykMdlPerson", "FirstName", K::Line},
  {"TykMdlPerson", "Surname", K::Line},
  {"TykMdlPerson", "Directory", K::Line},
  {"TykMdlPerson", "EmployeeNumber", K::Number},
  {"TykMdlPerson", "EmailAddress", K::Line},
  {"TykMdlPerson", "PhoneWork", K::Line},
  {"TykMdlPerson", "PhonePriv", K::Line},
  {"TykMdlPerson", "Passwd", K::Line},
  {"TykMdlPerson", "CGIFlag", K::Flag},
  {"Projects", "", K::None},
  {"TykMdlProject", "", K::Id},
  {"TykMdlProject", "TheDescription", K::Line},
  {"TykMdlProject", "TheCustNumber", K::Number},
  {"TykMdlProject", "IsBillable", K::Flag},
  {"TykMdlProject", "TheClosedFlag", K::Flag},
  {"TykMdlProject", "TheTimeEstimate", K::Number},
  {"TykMdlProject", "TheRemarks", K::Lines},
  {"TykMdlProject", "TheCreator", K::Login},
  {"TykMdlProject", "TheCreationDate", K::Date},
  {"Resources", "", K::None},
  {"TykMdlResource", "", K::None},
  {"TykMdlResource", "ResourceId", K::Login},
  {"TykMdlResource", "NormalRate", K::Number},
  {"TykMdlResource", "OvertimeRate", K::Number},
  {"TykMdlResource", "ClosedFlag", K::Flag},
  {"TimRecs", "", K::None},
  {"TykMdlTimeRec", "", K::None},
  {"TykMdlTimeRec", "TheDate", K::Date},
  {"TykMdlTimeRec", "TheType", K::Id},
  {"TykMdlTimeRec", "TheHours", K::Number},
  {"TykMdlTimeRec", "TheComment", K::Lines},
  {"TykMdlTimeRec", "TheUser", K::Login},
  {"Annotations", "", K::Login},
  {"TykMdlAnnotation", "", K::Date},
  {"TykMdlAnnotation", "Remark", K::Lines},
  {"Weeks", "", K::Login},
  {"TykMdlWeek", "", K::Date},
  {"TykMdlWeekProject", "", K::Id},
  {"Settings", "", K::None},
  {"Settings", "AccessControl", K::Flag},
  {"Settings", "TimeOffProject", K::Id},
  {"Printers", "", K::None},
  {"WexMdlPrinter", "", K::Login},
  {"WexMdlPrinter", "PrintCmd", K::Line},
  {"WexMdlPrinter", "FileName", K::Line},
  {"WexMdlPrinter", "PrintToFile", K::Flag},
  {"WexMdlPrinter", "DocSize", K::Number},
  {"WexMdlPrinter", "DocOrient", K::Number},
};

bool IsText(TykDumpKind aKind)
{
  return aKind == K::Id || aKind == K::Login || aKind == K::Line || aKind == K::Lines;
}
} // namespace

const TykDumpEntry* TykDumpFormat::Entries(size_t& aCount)
{
  aCount = std::size(TheEntries);
  return TheEntries;
}

const TykDumpEntry* TykDumpFormat::Find(const char* aBlock, const char* aName)
{
  for (const TykDumpEntry& entry : TheEntries)
    if (strcmp(entry.TheBlock, aBlock) == 0 && strcmp(entry.TheName, aName) == 0)
      return &entry;
  return nullptr;
}

bool TykDumpFormat::HasBlock(const char* aBlock)
{
  return Find(aBlock, "") != nullptr;
}

OrkTextKind TykDumpFormat::TextKind(const char* aBlock, const char* aName)
{
  const TykDumpEntry* entry = Find(aBlock, aName);
  OrkAssertText(entry != nullptr && IsText(entry->TheKind), "a text entry of the dump's format");
  switch (entry->TheKind) {
  case K::Line: return OrkTextKind::Line;
  case K::Lines: return OrkTextKind::Lines;
  default: return OrkTextKind::Id;
  }
}

OrkRefusal TykDumpFormat::CheckTexts(QamRestoreStream& aStream, const char* aBlock)
{
  for (const TykDumpEntry& entry : TheEntries) {
    if (strcmp(entry.TheBlock, aBlock) != 0 || *entry.TheName == '\0' || !IsText(entry.TheKind))
      continue;
    OrkDString value;
    OrkRefusal text = aStream.Get(entry.TheName, value) ? OrkCheckKeptText(value, TextKind(aBlock, entry.TheName))
                                                         : OrkRefusal();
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
  return "";
}
