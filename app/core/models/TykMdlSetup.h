// The application's settings, one record named "TykSetup".
#ifndef TYKMDLSETUP_H
#define TYKMDLSETUP_H

#include "OrkRefusal.h"
#include "WexModel.h"

ORK_DECLARE_HANDLE(TykMdlSetup, WexModelOrkHandle);

class TykMdlSetup : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;

  // The setup record, created on first use.
  static void GetSetup(TykMdlSetupOrkHandle& aOut);
  // The project id on which persons book time off.
  void TimeOffProject(OrkDString& aOut) const { aOut = TheTimeOffProject; }
  // A kept text (OrkCheckKeptText); a refused one changes nothing.
  OrkRefusal SetTimeOffProject(const OrkDString& aValue);

private:
  OrkDString TheTimeOffProject;
};

#endif
