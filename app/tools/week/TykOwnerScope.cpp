/*
 * Both constructors end in Switch, which saves the current user before setting the new one; the
 * destructor restores it only if a switch took place.
 */
#include "TykOwnerScope.h"

#include "TykMdlPerson.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"

TykOwnerScope::TykOwnerScope(const OrkDString& aLogin)
{
  Switch(aLogin);
}

TykOwnerScope::TykOwnerScope(TykMdlWeekOrkHandle& aWeek)
{
  OrkDString owner;
  OwnerOf(aWeek, owner);
  Switch(owner);
}

TykOwnerScope::~TykOwnerScope()
{
  if (TheSwitched)
    TykSetCurrentUser(ThePrevious);
}

void TykOwnerScope::OwnerOf(TykMdlWeekOrkHandle& aWeek, OrkDString& aOut)
{
  // Cleared first, so a null week or one without a person gives an empty login.
  aOut = "";
  TykMdlPersonOrkHandle person;
  if (!aWeek.IsNull() && aWeek->Person(person) && !person.IsNull())
    person->UserId(aOut);
}

void TykOwnerScope::Switch(const OrkDString& aLogin)
{
  if (aLogin.IsEmpty())
    return;
  TykCurrentUser(ThePrevious);
  TykSetCurrentUser(aLogin);
  TheSwitched = true;
}
