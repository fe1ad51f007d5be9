/*
 * Implements the helper objects and functions shared by the framework tests. Destroyed things
 * append their label to one static list, which tests can read until WexTestFlush clears it. The
 * publisher registers its callbacks in its constructor, and each of them copies data between its
 * public fields and the call's arguments, so a test sets or reads those fields directly.
 */
#include "WexTestObjects.h"

#include <fstream>
#include <sstream>

WEX_PROVIDER(WexTestThing)
WEX_PROVIDER(WexTestSubThing)
WEX_PROVIDER(WexTestPublisher)

WEX_CALLBACK(WexTestPublisher, GetText);
WEX_CALLBACK(WexTestPublisher, Count);
WEX_CALLBACK(WexTestPublisher, GetList);
WEX_CALLBACK(WexTestPublisher, Keep);
WEX_CALLBACK(WexTestPublisher, GetObjects);

std::vector<std::string>& WexTestDestroyed()
{
  static std::vector<std::string> theDestroyed;
  return theDestroyed;
}

WexTestThing::~WexTestThing()
{
  WexTestDestroyed().push_back(TheLabel);
}

WexTestPublisher::WexTestPublisher()
{
  // The callbacks are bound to this object through its own handle.
  WexHandle self = GetHandle();
  AddCallback(new CBWexTestPublisherGetText(self, "WexTestGetText"));
  AddCallback(new CBWexTestPublisherCount(self, "WexTestCount"));
  AddCallback(new CBWexTestPublisherGetList(self, "WexTestGetList"));
  AddCallback(new CBWexTestPublisherKeep(self, "WexTestKeep"));
  AddCallback(new CBWexTestPublisherGetObjects(self, "WexTestObjects"));
}

void WexTestPublisher::GetList(WexCBArgs& aArgs)
{
  aArgs.SetValueList(TheList);
}

void WexTestPublisher::Keep(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheKept);
  aArgs.GetIntValue(TheKeptInt);
}

void WexTestPublisher::GetText(WexCBArgs& aArgs)
{
  TheCalls++;
  aArgs.SetValue(TheText);
}

void WexTestPublisher::Count(WexCBArgs& aArgs)
{
  // The counter is shared with GetText: one GetText followed by one Count hands back 2.
  TheCalls++;
  aArgs.SetIntValue(TheCalls);
}

WexTestThing* WexTestMake(WexHandle& aHandle, const char* aLabel)
{
  WexTestThingWexHandle thing;
  thing.Create();
  thing->TheLabel = aLabel;
  aHandle = thing;
  return thing.operator->();
}

void WexTestFlush()
{
  // One pass may not be enough: a destroyed thing releases TheHeld, which can queue further
  // objects. The record is cleared last because these passes still add labels to it.
  while (!DeletePendingObjects()) {
  }
  WexTestDestroyed().clear();
}

std::string WexTestReadFile(const std::string& aPath)
{
  std::ifstream in(aPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WexTestWriteFile(const std::string& aPath, const char* aText)
{
  std::ofstream out(aPath);
  out << aText;
}
