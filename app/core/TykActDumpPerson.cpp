/*
 * Writes a person as one block named by the login. Write opens and closes the block around
 * WritePerson, which adds just the fields, so another caller of WritePerson must provide the block
 * itself.
 */
#include "TykActDumpPerson.h"

#include "QamSaveStream.h"
#include "TykFieldAccess.h"
#include "TykMdlPerson.h"

TykActDumpPerson::TykActDumpPerson() : TykActDump("TykActDumpPerson", "TykMdlPerson") {}

TykActDumpPerson::~TykActDumpPerson() {}

void TykActDumpPerson::Write(OrkHandle& aObj)
{
  TykMdlPersonOrkHandle person = aObj;
  OrkDString login;
  person->UserId(login);
  TheStream->BeginBlock("TykMdlPerson", login);
  WritePerson(*TheStream, person);
  TheStream->EndBlock();
}

void TykActDumpPerson::WritePerson(QamSaveStream& aStream, TykMdlPersonOrkHandle& aPerson)
{
  OrkDString text;
  aPerson->FirstName(text);
  AddIfSet(aStream, "FirstName", text);
  aPerson->Surname(text);
  AddIfSet(aStream, "Surname", text);
  aPerson->RptDirectory(text);
  AddIfSet(aStream, "Directory", text);
  int number = 0;
  aPerson->EmployeeNumber(number);
  AddIfSet(aStream, "EmployeeNumber", number);
  aPerson->EmailAddress(text);
  AddIfSet(aStream, "EmailAddress", text);
  aPerson->PhoneWork(text);
  AddIfSet(aStream, "PhoneWork", text);
  aPerson->PhonePriv(text);
  AddIfSet(aStream, "PhonePriv", text);
  // The variable is shared by the fields above, so it is emptied first: a phone number must not
  // end up under "Passwd" if GetText leaves it untouched.
  text = "";
  TykFieldAccess::GetText(*aPerson, "ThePasswd", text);
  AddIfSet(aStream, "Passwd", text);
  AddIfSet(aStream, "CGIFlag", aPerson->CGIFlag() ? 1 : 0);
}
