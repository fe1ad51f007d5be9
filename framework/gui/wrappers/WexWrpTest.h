// The framework's test wrapper: it answers every callback name, so that a
// description can be tried without the application, and reports each call.
#ifndef WEXWRPTEST_H
#define WEXWRPTEST_H

#include "WexCallback.h"
#include "WexWrp.h"

class WexWrpTest : public WexWrp
{
public:
  WEX_TYPE_NAMES(WexWrpTest, WexWrp)

  // A new WexTestCallback of that name bound to this wrapper.
  WexCallback* FindCallback(const OrkDString& aName) override;
  // Reports the call and the block's arguments and values.
  void TraceCallback(WexCBArgs& aArgs, const char* aName);
};

WEX_DECLARE_HANDLE(WexWrpTest, WexWrpWexHandle);

// The callback that the test wrapper hands out for any name.
class WexTestCallback : public WexNamedCallback
{
public:
  WexTestCallback(const WexHandle& aTarget, const char* aName) : WexNamedCallback(aName), TheTarget(aTarget) {}
  void Call(WexCBArgs& aArgs) override;
  OrkDString& Describe(OrkDString& aOut) const override;
  WexCallback* Clone() const override { return new WexTestCallback(TheTarget, TheName); }

private:
  WexHandle TheTarget;
};

#endif
