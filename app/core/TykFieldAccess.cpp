/*
 * Reaches one stored field of a model by letting the model's Attributes routine name its fields to
 * a visitor. Each static call builds a short-lived visitor with one of three pointers set, for
 * text out, text in or date in. Visit runs it, and the Attribute overload of the matching type
 * copies the value and sets TheFound.
 */
#include "TykFieldAccess.h"

#include "OrkDate.h"
#include "OrkStorable.h"

#include <cstring>

TykFieldAccess::TykFieldAccess(const char* aName, OrkDString* aGet, const OrkDString* aSet,
                               const OrkDate* aSetDate)
    : TheName(aName), TheGet(aGet), TheSet(aSet), TheSetDate(aSetDate), TheFound(false)
{
}

TykFieldAccess::~TykFieldAccess() {}

bool TykFieldAccess::GetText(OrkStorable& aObject, const char* aName, OrkDString& aOut)
{
  return TykFieldAccess(aName, &aOut, nullptr, nullptr).Visit(aObject);
}

bool TykFieldAccess::SetText(OrkStorable& aObject, const char* aName, const OrkDString& aValue)
{
  return TykFieldAccess(aName, nullptr, &aValue, nullptr).Visit(aObject);
}

bool TykFieldAccess::SetDate(OrkStorable& aObject, const char* aName, const OrkDate& aValue)
{
  return TykFieldAccess(aName, nullptr, nullptr, &aValue).Visit(aObject);
}

bool TykFieldAccess::Visit(OrkStorable& aObject)
{
  aObject.Attributes(*this);
  // Only a replaced field marks the object changed; a read or an unknown name does not.
  if (TheFound && !TheGet)
    aObject.Update();
  return TheFound;
}

void TykFieldAccess::Attribute(const char* aName, OrkPersistent& aValue)
{
  // The cast gives null for a persistent field that is no date, so such a field counts as not
  // found even when its name fits.
  OrkDate* date = dynamic_cast<OrkDate*>(&aValue);
  if (!TheSetDate || !date || strcmp(aName, TheName) != 0)
    return;
  *date = *TheSetDate;
  TheFound = true;
}

void TykFieldAccess::Attribute(const char* aName, OrkDString& aValue)
{
  if ((!TheGet && !TheSet) || strcmp(aName, TheName) != 0)
    return;
  if (TheGet)
    *TheGet = aValue;
  else
    aValue = *TheSet;
  TheFound = true;
}
