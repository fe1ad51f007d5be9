/*
 * Supplies a callback for whatever name is looked up and reports its calls as messages.
 * FindCallback makes a WexTestCallback that holds this wrapper's handle and the name. Its Call
 * passes the argument block back to TraceCallback.
 */
#include "WexWrpTest.h"

#include "WexCBArgs.h"
#include "WexMonitor.h"
#include "WexProvider.h"

WEX_PROVIDER(WexWrpTest)

WexCallback* WexWrpTest::FindCallback(const OrkDString& aName)
{
  // Each lookup makes a new object, and the wrapper keeps no pointer to it.
  return new WexTestCallback(GetHandle(), aName);
}

void WexWrpTest::TraceCallback(WexCBArgs& aArgs, const char* aName)
{
  WexMessage("Callback %s received", aName);
  OrkDString dump;
  // An empty dump prints no second line.
  if (!aArgs.Dump(dump).IsEmpty())
    WexMessage("%s", static_cast<const char*>(dump));
}

void WexTestCallback::Call(WexCBArgs& aArgs)
{
  if (TheTarget.IsNull()) {
    ReportNoTarget();
    return;
  }
  WexWrpTestWexHandle target = TheTarget;
  target->TraceCallback(aArgs, TheName);
}

OrkDString& WexTestCallback::Describe(OrkDString& aOut) const
{
  aOut.Format("Callback to WexWrpTest::TraceCallback (%s).", static_cast<const char*>(TheName));
  return aOut;
}
