// Answers version and build texts of the framework, the object store, the
// application and the system in value string 0.
#ifndef WEXCNTRVERSION_H
#define WEXCNTRVERSION_H

#include "WexCntr.h"

class WexCntrVersion : public WexCntr
{
public:
  WexCntrVersion();
  WEX_TYPE_NAMES(WexCntrVersion, WexCntr)
  void VersionId(WexCBArgs& aArgs);
  void OrkVersionId(WexCBArgs& aArgs);
  void AppVersion(WexCBArgs& aArgs);
  void AppName(WexCBArgs& aArgs);
  void AppClass(WexCBArgs& aArgs);
  void OSType(WexCBArgs& aArgs);
  void OSVersion(WexCBArgs& aArgs);
  void BuildDate(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(WexCntrVersion, WexCntrWexHandle);

#endif
