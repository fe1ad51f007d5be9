#include "TykActDumpPerson.h"

#include "QamSaveStream.h"
#include "TykMdlPerson.h"

TykActDumpPerson::TykActDumpPerson() : TykActDump("TykActDumpPerson", "TykMdlPerson") {}

TykActDumpPerson::~TykActDumpPerson() {}

void TykActDumpPerson::Write(OrkHandle& aObj)
{
  TykMdlPersonOrkHandle person = aObj;
  OrkDString login;
  person->UserId(login);
  TheStream->BeginBlock("TykMdlPerson", login);
  person->Dump(*TheStream);
  TheStream->EndBlock();
}
