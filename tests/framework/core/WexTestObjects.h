// Small framework classes for the tests: objects that count their
// destruction, publish callbacks and release handles from their destructor.
#ifndef WEXTESTOBJECTS_H
#define WEXTESTOBJECTS_H

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexObject.h"
#include "WexProvider.h"

#include <string>
#include <vector>

// Names of the destroyed test objects, in order.
std::vector<std::string>& WexTestDestroyed();

class WexTestThing : public WexObject
{
public:
  WexTestThing() {}
  ~WexTestThing() override;
  WEX_TYPE_NAMES(WexTestThing, WexObject)

  std::string TheLabel;
  // Released by the destructor, which queues what it held.
  WexHandle TheHeld[2];
};

WEX_DECLARE_HANDLE(WexTestThing, WexHandle);

class WexTestSubThing : public WexTestThing
{
public:
  WEX_TYPE_NAMES(WexTestSubThing, WexTestThing)
};

WEX_DECLARE_HANDLE(WexTestSubThing, WexTestThingWexHandle);

// Publishes "WexTestGetText" (value string 0 := its text) and
// "WexTestCount" (counts calls into the int value).
class WexTestPublisher : public WexObject
{
public:
  WexTestPublisher();
  WEX_TYPE_NAMES(WexTestPublisher, WexObject)

  void GetText(WexCBArgs& aArgs);
  void Count(WexCBArgs& aArgs);
  // "WexTestGetList": the value strings := its list.
  void GetList(WexCBArgs& aArgs);
  // "WexTestKeep": keeps value string 0 and the int value of the call.
  void Keep(WexCBArgs& aArgs);
  // "WexTestObjects": the object list := its objects.
  void GetObjects(WexCBArgs& aArgs) { aArgs.SetObjects(TheObjects); }

  OrkDString TheText;
  OrkDStringOrkTmpArray TheList;
  OrkHandleOrkTmpArray TheObjects;
  OrkDString TheKept;
  int TheKeptInt = 0;
  int TheCalls = 0;
};

WEX_DECLARE_HANDLE(WexTestPublisher, WexHandle);

// Makes a thing labelled aLabel and refers aHandle to it.
WexTestThing* WexTestMake(WexHandle& aHandle, const char* aLabel);

// Runs deletion passes until none is left, and clears the record.
void WexTestFlush();

// The whole contents of a file ("" when it cannot be read), and a new file.
std::string WexTestReadFile(const std::string& aPath);
void WexTestWriteFile(const std::string& aPath, const char* aText);

#endif
