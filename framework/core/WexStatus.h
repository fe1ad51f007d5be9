// A message for the user: a severity, a message id and named parameters.
// The text is not held here: it comes from the message library by the id's
// name, with each "${Name}" replaced by the parameter of that name.
#ifndef WEXSTATUS_H
#define WEXSTATUS_H

#include "WexId.h"
#include "WexObject.h"

class OrkRefusal;
class WexCBDescr;

// How grave a status is; it chooses the dialog that shows it. Fatal is
// shown as a panic too.
enum class WexSeverity { Ok = 0, Information = 1, Warning = 2, Error = 3, Panic = 4, Fatal = 5 };

// Where statuses find their message entries: the WexMsgString objects of
// the message library of the setup database. The setup manager installs
// itself once the setup database is open, and brackets the lookups in
// transactions; without a source every text is missing.
class WexMessageSource
{
public:
  virtual ~WexMessageSource();
  // The text of the id's entry and whether a callback stands in for it;
  // false when the library has no entry.
  virtual bool GetMsgText(const WexId& aId, OrkDString& aText, bool& aHasCallback) = 0;
  // The callback descriptor of the id's entry (a copy).
  virtual void GetMsgCallback(const WexId& aId, WexCBDescr& aOut) = 0;
};

// The source is not owned; null removes it.
void WexSetMessageSource(WexMessageSource* aSource);

class WexStatus : public WexObject
{
public:
  WexStatus();
  WEX_TYPE_NAMES(WexStatus, WexObject)

  void SetSeverity(WexSeverity aSeverity) { TheSeverity = aSeverity; }
  WexSeverity GetSeverity() const { return TheSeverity; }
  bool IsOk() const { return TheSeverity == WexSeverity::Ok; }
  bool IsWarning() const { return TheSeverity == WexSeverity::Warning; }
  void SetId(const WexId& aId);
  const WexId& GetId() const { return TheId; }
  void AddParameter(const OrkDString& aName, const OrkDString& aValue);
  // The value of the first parameter of that name; false when none.
  bool GetParameter(const char* aName, OrkDString& aOut) const;
  void Clear();
  OrkDString& GetText(OrkDString& aOut);
  bool HasMsgCallback();
  void GetMsgCallback(WexCBDescr& aOut);

private:
  // The message entry of the id, cached; false when there is none.
  bool LookupMessage();

  WexSeverity TheSeverity;
  WexId TheId;
  // The cached entry: looked up once per id, again after a failed lookup.
  bool TheHasMessage;
  OrkDString TheMessageText;
  bool TheHasCallback;
  OrkDStringOrkTmpArray TheParamNames;
  OrkDStringOrkTmpArray TheParamValues;
};

WEX_DECLARE_HANDLE(WexStatus, WexHandle);

// The windows' form of a rule's refusal: an error whose text is the
// refusal's words, for the error dialog.
void WexRefusalStatus(const OrkRefusal& aRefusal, WexStatusWexHandle& aOut);

#endif
