// The application as the framework sees it: its names and version, where its
// databases are, its default printer, and its own start-up. An application
// derives from this and supplies WexCreateAppManager; every operation has a
// default, so that the framework's tools alone run on the setup database.
#ifndef WEXAPPMANAGER_H
#define WEXAPPMANAGER_H

#include "OrkDString.h"

class OrkArgs;
class OrkDatabase;
class OrkDate;
class WexMdlPrinterOrkHandle;

class WexAppManager
{
public:
  // The application's name (its X resource name too), its X class and its
  // version line.
  explicit WexAppManager(const char* aName = "WexApp", const char* aClass = "WexClass",
                         const char* aVersion = "Application version not defined")
    : TheName(aName), TheClass(aClass), TheVersion(aVersion)
  {
  }
  virtual ~WexAppManager();
  virtual bool InitializeApplication(OrkArgs& aArgs, OrkDString& aError);
  virtual void GetAppName(OrkDString& aOut) { aOut = TheName; }
  virtual void GetAppClass(OrkDString& aOut) { aOut = TheClass; }
  virtual void GetAppVersion(OrkDString& aOut) { aOut = TheVersion; }
  // "${WEXSETUPDIR}/<application name>_setup"; empty when the variable is not set.
  virtual void GetSetupFileName(OrkDString& aOut);
  // The database of the application's stored objects.
  virtual OrkDatabase* GetDatabase();
  virtual void GetDefaultPrinter(WexMdlPrinterOrkHandle& aOut);
  // Whether a set-user-id program opens the databases with the rights it
  // was started with (see OrkUtilRaiseRights); it drops them otherwise.
  virtual bool UsesRaisedRights();
  // After a failed start-up: the application's database is held by another
  // process, so a later try may succeed.
  virtual bool IsDatabaseBusy();

  // The framework's start-up call: the application's, then the check that
  // the setup database is open.
  bool Initialize(OrkArgs& aArgs, OrkDString& aError);
  // These two need no manager object.
  static void GetWexVersion(OrkDString& aOut);
  static void GetBuildDate(OrkDate& aOut);

private:
  const char* TheName;
  const char* TheClass;
  const char* TheVersion;
};

// Made by the application; main keeps the result in WexAppMgr.
WexAppManager* WexCreateAppManager();
extern WexAppManager* WexAppMgr;

// The setup database once main has it (not owned); null before.
void WexSetSetupDatabase(OrkDatabase* aDatabase);
OrkDatabase* WexGetSetupDatabase();

// Seconds since 1970 (UTC) at which the program was built.
long TykBuildTime();

#endif
