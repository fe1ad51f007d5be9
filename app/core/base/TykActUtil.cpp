/*
 * Supports walks over stored objects: a type check that reports a misfit, a guard that unloads
 * what the walk loaded, and a ruled line for text output.
 */
#include "TykActUtil.h"

#include "OrkDatabase.h"
#include "OrkHandle.h"
#include "OrkHandleRef.h"
#include "OrkStorable.h"
#include "WexMonitor.h"

bool TykActAccepts(OrkHandle& aObj, const char* aType, const char* aMessage,
                   TykActChannel aChannel)
{
  OrkRequire(!aObj.IsNull(), "!anAssocObj.IsNull( )");
  if (aObj->IsOfType(aType))
    return true;
  if (aChannel == TykActWexError)
    WexError("%s", aMessage);
  else
    OrkError("%s", aMessage);
  return false;
}

TykLoadedGuard::TykLoadedGuard(OrkHandle& aObj) : TheObj(aObj)
{
  OrkDatabase* database = aObj.Database();
  // No database or no reference counts as not loaded, so the destructor will unload the object.
  OrkHandleRef* held = database != nullptr ? database->FindRef(aObj.Address()) : nullptr;
  TheWasLoaded = held != nullptr && held->IsLoaded();
}

TykLoadedGuard::~TykLoadedGuard()
{
  // TheObj is a reference, so the handle must outlive the guard.
  if (!TheWasLoaded)
    TheObj.Unload();
}

void TykAppendRule(OrkDString& aText, char aCharacter, int aWidth)
{
  for (int i = 0; i < aWidth; i++)
    aText += aCharacter;
  aText += "\n";
}
