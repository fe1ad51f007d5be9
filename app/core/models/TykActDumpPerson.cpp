/*
 * Puts each person's own dump between Begin and End, with the choice about secrets made once, at
 * construction, for all persons.
 */
#include "TykActDumpPerson.h"

#include "TykDumpFormat.h"
#include "TykMdlPerson.h"
#include "TykUtil.h"

const char* const TykActDumpPerson::LeftOutNote =
    "Password hashes and web flags are left out: only an administrator's dump or export holds them.";

TykActDumpPerson::TykActDumpPerson() :
    TykActDump("TykActDumpPerson", "TykMdlPerson"), TheSecretsFlag(TykActsForTheDataOwner())
{
}

TykActDumpPerson::~TykActDumpPerson() {}

void TykActDumpPerson::Write(OrkHandle& aObj)
{
  TykMdlPersonOrkHandle person = aObj;
  OrkDString login;
  person->UserId(login);
  TykDumpFormat::Begin(*TheStream, TykDumpRow::Person, login);
  person->Dump(*TheStream, TheSecretsFlag);
  // A person with both a hash and a flag counts once; when secrets are written the count stays 0.
  if (!TheSecretsFlag && (person->HasPasswd() || person->CGIFlag()))
    TheLeftOut++;
  TykDumpFormat::End(*TheStream);
}
