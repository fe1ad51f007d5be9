// Result of opening and creating databases: severity, code and detail.
#ifndef ORKSTATUS_H
#define ORKSTATUS_H

#include "OrkDString.h"

class OrkStatus
{
public:
  // The numbers are shown with the texts, so each keeps its number; the
  // gaps are numbers no failure of the store is given.
  enum Code {
    NoError = 0, DatabaseNotFound = 5, CannotOpenDatabase = 6, CannotCreateDatabase = 7,
    DatabaseMissing = 8, OpenedTwice = 10, WrongFileType = 16, WrongVersion = 17,
    CannotOpenBimLog = 18, FileExists = 19, RollbackFailed = 20, DatabaseLocked = 21,
    CannotCreateLockFile = 22, SeveralNames = 23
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
