/*
 * Holds the outcome of a store operation and turns it into a message. SetError sets severity and
 * code, AddDetail and AddOsError gather particulars, and Text joins the code's fixed text with
 * them. Print sends the result to the warning or error channel by severity.
 */
#include "OrkStatus.h"

#include <cerrno>
#include <cstring>

namespace {
struct StatusText
{
  unsigned code;
  const char* text;
};
const StatusText TheStatusTexts[] = {
  {OrkStatus::NoError, "No error"},
  {OrkStatus::DatabaseNotFound, "Database not found"},
  {OrkStatus::CannotOpenDatabase, "Cannot open database"},
  {OrkStatus::CannotCreateDatabase, "Cannot create database"},
  {OrkStatus::DatabaseMissing, "Database missing"},
  {OrkStatus::OpenedTwice, "Database cannot be opened multiple times from one process"},
  {OrkStatus::WrongFileType, "Wrong file type/architecture"},
  {OrkStatus::WrongVersion, "Wrong version of data file"},
  {OrkStatus::CannotOpenBimLog, "Cannot open bim log"},
  {OrkStatus::FileExists, "File already exists"},
  {OrkStatus::RollbackFailed, "Rollback failed, database damaged"},
  {OrkStatus::DatabaseLocked, "Database locked by other user"},
  {OrkStatus::CannotCreateLockFile, "Cannot create lockfile"},
  {OrkStatus::SeveralNames, "Data file has more than one name (hard link)"},
};

// Returns null for a code without an entry, which Text answers with a message naming the number.
const char* TextOf(unsigned aCode)
{
  for (const StatusText& entry : TheStatusTexts)
    if (entry.code == aCode)
      return entry.text;
  return nullptr;
}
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

// Leaves the detail alone, so details from before stay until Reset.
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

// Call it straight after the failing system call, as later calls may change errno.
void OrkStatus::AddOsError()
{
  AddDetail(strerror(errno));
}

OrkDString& OrkStatus::Text(OrkDString& out) const
{
  if (const char* text = TextOf(TheCode))
    out = text;
  else
    out.Format("No message defined for status %u", TheCode);
  // Without detail the text ends in a full stop; with details "a" and "b", code 6 gives "Cannot
  // open database: a, b".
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
  // A severity of Ok prints nothing.
  if (TheSeverity == Warning)
    OrkWarning("%s\n", static_cast<const char*>(text));
  else if (TheSeverity > Warning)
    OrkError("%s\n", static_cast<const char*>(text));
}
