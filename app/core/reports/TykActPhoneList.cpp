/*
 * Formats each person as one line of fixed columns and appends it to the caller's list, which must
 * be set before the run.
 */
#include "TykActPhoneList.h"

#include "TykActUtil.h"
#include "TykMdlPerson.h"

TykActPhoneList::TykActPhoneList() : _List(nullptr) {}

TykActPhoneList::~TykActPhoneList() {}

bool TykActPhoneList::Execute(OrkHandle& aObj)
{
  OrkRequire(!aObj.IsNull(), "!anAssocObj.IsNull( )");
  OrkRequire(_List != nullptr, "_List");
  if (!TykActAccepts(aObj, "TykMdlPerson", "Illegal object in TykActPhoneList::Execute",
                     TykActWexError))
    return true;
  TykMdlPersonOrkHandle person = aObj;
  OrkDString name, work, home, email;
  ListName(person, name);
  person->PhoneWork(work);
  person->PhonePriv(home);
  person->EmailAddress(email);
  OrkDString line;
  // The name is both padded and cut to 35 characters, so a long one cannot shift the columns;
  // phone numbers are padded to 12 but not cut.
  line.AppendFormat("%-35.35s %12s  %12s   %s", (const char*)name, (const char*)work,
                  (const char*)home, (const char*)email);
  _List->Append(line);
  return true;
}

void TykActPhoneList::ListName(TykMdlPersonOrkHandle& aPerson, OrkDString& aOut)
{
  OrkDString first, surname;
  aPerson->FirstName(first);
  aPerson->Surname(surname);
  // The comma form needs both parts, so a missing one leaves no stray comma.
  if (!surname.IsEmpty() && !first.IsEmpty())
    aOut.Format("%s, %s", (const char*)surname, (const char*)first);
  else if (!surname.IsEmpty())
    aOut = surname;
  else if (!first.IsEmpty())
    aOut = first;
  else
    aPerson->UserId(aOut);
}
