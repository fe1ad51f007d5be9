/*
 * Collects the arguments for creating one widget and frees the compound strings among them in the
 * destructor, so the object must outlive the creation call that reads them.
 */
#include "WexWidgetResources.h"

#include "OrkAssert.h"
#include "OrkDString.h"
#include "OrkTypedText.h"

XmString WexCreateXmString(const char* aText)
{
  OrkDString shown = OrkLatin1ToShown(aText, OrkProgramLocaleIsUtf8());
  return XmStringCreateLocalized(const_cast<char*>(static_cast<const char*>(shown)));
}

WexWidgetResources::~WexWidgetResources()
{
  for (int i = 0; i < TheXmStringCount; i++)
    XmStringFree(TheXmStrings[i]);
}

void WexWidgetResources::Add(const char* aName, XtArgVal aValue)
{
  OrkAssertText(TheCount < WexMaxResources, "TheCount < WexMaxResources");
  // Xt keeps the name pointer only for the duration of the creation call.
  XtSetArg(TheArgs[TheCount], const_cast<char*>(aName), aValue);
  TheCount++;
}

void WexWidgetResources::AddXmString(const char* aName, const char* aText)
{
  OrkAssertText(TheXmStringCount < WexMaxXmStrings, "TheXmStringCount < WexMaxXmStrings");
  XmString text = WexCreateXmString(aText);
  // Each string takes a place in both arrays: 16 strings leave 84 of the 100 arguments for other
  // resources.
  TheXmStrings[TheXmStringCount++] = text;
  Add(aName, reinterpret_cast<XtArgVal>(text));
}
