#include "OrkStatus.h"

#include <cerrno>
#include <cstring>

namespace {
const char* const TheStatusTexts[] = {
  "No error",
  "Status not set",
  "Error not defined",
  "Cannot connect server",
  "Cannot connect broker",
  "Database not found",
  "Cannot open database",
  "Cannot create database",
  "Database missing",
  "No access to database",
  "Database cannot be opened multiple times from one process",
  "Cannot open socket",
  "Host not found",
  "Service not found",
  "Not able to connect socket",
  "Server not found.",
  "Wrong file type/architecture",
  "Wrong version of data file",
  "Cannot open bim log",
  "File already exists",
  "Rollback failed, database damaged",
  "Database locked by other user",
  "Cannot create lockfile",
  "Multiuser (client/server) not available",
};
const unsigned TheStatusTextCount = sizeof(TheStatusTexts) / sizeof(TheStatusTexts[0]);
} // namespace

OrkStatus::OrkStatus()
{
  Reset();
}

void OrkStatus::Reset()
{
  TheSeverity = Ok;
  TheCode = NoError;
  TheDetail = "";
}

void OrkStatus::SetError(unsigned code)
{
  TheSeverity = Error;
  TheCode = code;
}

void OrkStatus::AddDetail(const char* text)
{
  if (!TheDetail.IsEmpty())
    TheDetail += ", ";
  TheDetail += text;
}

void OrkStatus::AddOsError()
{
  AddDetail(strerror(errno));
}

OrkDString& OrkStatus::Text(OrkDString& out) const
{
  if (TheCode < TheStatusTextCount)
    out = TheStatusTexts[TheCode];
  else
    out.Format("No message defined for status %u", TheCode);
  if (TheDetail.IsEmpty()) {
    out += ".";
  } else {
    out += ": ";
    out += TheDetail;
  }
  return out;
}

void OrkStatus::Print() const
{
  OrkDString text;
  Text(text);
  if (TheSeverity == Warning)
    OrkWarning("%s\n", static_cast<const char*>(text));
  else if (TheSeverity > Warning)
    OrkError("%s\n", static_cast<const char*>(text));
}
