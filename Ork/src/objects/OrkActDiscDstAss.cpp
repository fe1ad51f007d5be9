/*
 * Removes one object's link to the source and, through RemoveAssoc, the source's link back to it.
 */
#include "OrkActDiscDstAss.h"

#include "OrkAssociable.h"

bool OrkActDiscDstAss::Execute(OrkHandle& aObject)
{
  OrkAssociableOrkHandle object(aObject);
  object->RemoveAssoc(TheDescr, TheSource);
  return true;
}
