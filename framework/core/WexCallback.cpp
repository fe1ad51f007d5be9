/*
 * Builds the messages that named callbacks share. ReportNoTarget asks the concrete callback for
 * its text through the virtual Describe, so the error names the class and method whose target is
 * gone.
 */
#include "WexCallback.h"

#include "OrkMonitor.h"

WexCallback::~WexCallback() = default;

OrkDString& WexNamedCallback::DescribeAs(OrkDString& aOut, const char* aClass, const char* aMethod) const
{
  aOut.Format("Callback to %s::%s (%s).", aClass, aMethod, static_cast<const char*>(TheName));
  return aOut;
}

void WexNamedCallback::ReportNoTarget() const
{
  OrkDString description;
  OrkError("Callback with no target object (%s).\n", static_cast<const char*>(Describe(description)));
}
