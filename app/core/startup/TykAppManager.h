// The time registration as the framework sees it: names, version, where the
// databases lie, and the start-up that opens (or, when asked, creates) the
// time database and admits the login user as a person.
#ifndef TYKAPPMANAGER_H
#define TYKAPPMANAGER_H

#include "TykUtil.h"
#include "WexAppManager.h"

class OrkStatus;

class TykAppManager : public WexAppManager
{
public:
  TykAppManager() : WexAppManager("tyk", "tyk", TykAppVersion) {}
  ~TykAppManager() override;
  bool InitializeApplication(OrkArgs& aArgs, OrkDString& aError) override;
  void GetSetupFileName(OrkDString& aOut) override;
  OrkDatabase* GetDatabase() override;
  void GetDefaultPrinter(WexMdlPrinterOrkHandle& aOut) override;
  bool UsesRaisedRights() override;
  bool IsDatabaseBusy() override { return TheBusyFlag; }

  // Opens the time database again after a close, waiting as at start-up;
  // false when it is busy or cannot be opened.
  bool ReopenTimeDB();

private:
  static bool CheckInstallation(OrkDString& aError);
  static bool IsCommandMode(OrkArgs& aArgs);
  // Opens the time database, or creates it when the user agrees; false
  // when the user declined (the status is then untouched).
  bool OpenOrCreate(const OrkDString& aBase, OrkArgs& aArgs, OrkStatus& aStatus);
  bool AskCreate(const OrkDString& aBase, bool aCommandMode);
  void OpenWaiting(const OrkDString& aBase, OrkStatus& aStatus);
  // The command mode on a file system that takes no lock file (mounted
  // read-only, or full) still reads, lists and dumps: the database is
  // opened for reading when no writer holds it, as any reader checks, and
  // the change commands refuse. False, the status untouched, when it cannot
  // be opened so either.
  bool OpenForReading(const OrkDString& aBase, OrkStatus& aStatus);
  // Makes the login a person on its first start.
  bool AdmitUser(OrkDString& aError);

  bool TheBusyFlag = false;
};

#endif
