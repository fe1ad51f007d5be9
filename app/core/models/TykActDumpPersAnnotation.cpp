/*
 * Wraps the day comments of a person's weeks in one block headed by the login.
 */
#include "TykActDumpPersAnnotation.h"

#include "TykActDumpAnnotation.h"
#include "TykDumpFormat.h"
#include "TykMdlPerson.h"
#include "WexAssocDefs.h"

TykActDumpPersAnnotation::TykActDumpPersAnnotation()
    : TykActDump("TykActDumpPersAnnotation", "TykMdlPerson")
{
}

TykActDumpPersAnnotation::~TykActDumpPersAnnotation() {}

void TykActDumpPersAnnotation::Write(OrkHandle& aObj)
{
  TykMdlPersonOrkHandle person = aObj;
  OrkDString login;
  person->UserId(login);
  TykDumpFormat::Begin(*TheStream, TykDumpRow::Annotations, login);
  TykActDumpAnnotation weeks;
  // The nested action starts without a stream and would fail on each week, so stream and selection
  // are passed on first.
  weeks.SetStream(TheStream);
  weeks.SetFilter(TheSelection);
  weeks.ExecuteOnPartners(*person, WexAssocChild);
  TykDumpFormat::End(*TheStream);
}
