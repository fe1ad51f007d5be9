// Result of opening and creating databases: severity, code and detail.
#ifndef ORKSTATUS_H
#define ORKSTATUS_H

#include "OrkDString.h"

class OrkStatus
{
public:
  enum Code {
    NoError = 0, StatusNotSet, ErrorNotDefined, CannotConnectServer, CannotConnectBroker,
    DatabaseNotFound, CannotOpenDatabase, CannotCreateDatabase, DatabaseMissing, NoAccess,
    OpenedTwice, CannotOpenSocket, HostNotFound, ServiceNotFound, CannotConnectSocket,
    ServerNotFound, WrongFileType, WrongVersion, CannotOpenBimLog, FileExists, RollbackFailed,
    DatabaseLocked, CannotCreateLockFile, MultiuserNotAvailable
  };
  enum Severity { Ok = 0, Warning = 1, Error = 2 };

  OrkStatus();
  void Reset();
  unsigned Severity() const { return TheSeverity; }
  unsigned Code() const { return TheCode; }
  void SetSeverity(unsigned severity) { TheSeverity = severity; }
  void SetCode(unsigned code) { TheCode = code; }
  // Severity Error with the given code: how the store reports its failures.
  void SetError(unsigned code);
  bool IsOk() const { return TheSeverity == 0; }
  bool IsWarning() const { return TheSeverity == 1; }
  bool IsError() const { return TheSeverity > 1; }
  void AddDetail(const char* text);
  void AddOsError();
  const OrkDString& Detail() const { return TheDetail; }
  OrkDString& Text(OrkDString& out) const;
  void Print() const;

private:
  unsigned TheSeverity;
  unsigned TheCode;
  OrkDString TheDetail;
};

#endif
