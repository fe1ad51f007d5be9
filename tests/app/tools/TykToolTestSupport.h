// Callback-level tests of the time registration's windows: a wrapper made
// by type name on a fresh time database, its callbacks called by name, and
// the text windows it opens caught instead of shown.
#ifndef TYKTOOLTESTSUPPORT_H
#define TYKTOOLTESTSUPPORT_H

#include "TykAppTestSupport.h"
#include <gmock/gmock.h>
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexStatus.h"
#include "WexTMdlTextFile.h"
#include "WexToolLink.h"
#include "WexObject.h"
#include "WexWrp.h"

#include <memory>
#include <string>
#include <vector>

// Keeps every text model that a wrapper opens a window on.
class TykCaughtWindows : public WexToolLink
{
public:
  TykCaughtWindows() { WexSetToolLink(this); }
  ~TykCaughtWindows() override { WexSetToolLink(nullptr); }
  bool IsNotificationOn() override { return false; }
  void QueueModelNotification(const WexId&, OrkHandle&) override {}
  void NotifyModel(const WexId&, OrkHandle&) override {}
  void RemoveMdlDependencies(OrkHandle&) override {}
  void NotifyTModel(const WexId&, WexHandle&) override {}
  void ScheduleDeletion() override {}
  bool OpenToolOnTModel(WexHandle& aModel) override
  {
    WexTMdlTextFileWexHandle file;
    file.AssignIfOfType(aModel);
    OrkDString name, text;
    if (!file.IsNull()) {
      file->GetFileName(name);
      file->GetText(text);
    }
    TheNames.push_back(static_cast<const char*>(name));
    TheTexts.push_back(static_cast<const char*>(text));
    return true;
  }
  std::vector<std::string> TheNames;
  std::vector<std::string> TheTexts;
};

// What one callback call answered.
struct TykAnswer {
  std::string value;
  bool flag = false;
  std::string status;  // the status id's name, "" without status
  int severity = 0;
  std::string parameter;  // the status's first named parameter asked for
  OrkHandleOrkTmpArray objects;
};

// Calls the named callback of the wrapper with value 0, the bool value and
// argument 0; aParameter names the status parameter to read back.
inline TykAnswer TykCall(const WexWrpWexHandle& aWrapper, const char* aName, const std::string& aValue = "",
                         bool aFlag = false, const char* aArgument = nullptr, const char* aParameter = nullptr)
{
  std::unique_ptr<WexCallback> callback(aWrapper->FindCallback(aName));
  EXPECT_NE(nullptr, callback) << aName;
  TykAnswer answer;
  if (!callback)
    return answer;
  WexCBArgs args;
  args.SetValue(aValue.c_str());
  args.SetBoolValue(aFlag);
  if (aArgument)
    args.SetArgs(0, aArgument);
  callback->Call(args);
  OrkDString value;
  args.GetValue(value);
  answer.value = static_cast<const char*>(value);
  args.GetBoolValue(answer.flag);
  args.GetObjects(answer.objects);
  WexHandle status;
  args.GetStatus(status);
  WexStatusWexHandle typed;
  typed.AssignIfOfType(status);
  if (!typed.IsNull()) {
    answer.status = typed->GetId().GetName();
    answer.severity = static_cast<int>(typed->GetSeverity());
    OrkDString parameter;
    if (aParameter && typed->GetParameter(aParameter, parameter))
      answer.parameter = static_cast<const char*>(parameter);
  }
  return answer;
}

// The wrappers a test made: each holds its callbacks and they hold it, so
// they are deleted by hand when the test ends.
inline std::vector<WexHandle>& TykMadeObjects()
{
  static std::vector<WexHandle> made;
  return made;
}

// A fresh time database whose current user is ann; the wrappers and
// controllers of the test go before the database closes.
class TykToolTest : public TykUserDatabaseTest
{
protected:
  void TearDown() override
  {
    for (WexHandle& made : TykMadeObjects())
      made.Delete();
    TykMadeObjects().clear();
    DeletePendingObjects();
    TykUserDatabaseTest::TearDown();
  }
};

// A wrapper of the type, bound to the model when one is given; needs no
// transaction of the caller.
inline WexWrpWexHandle TykWrapper(const char* aType, const OrkHandle& aModel = OrkHandle())
{
  WexWrpWexHandle wrapper;
  EXPECT_TRUE(WexCreateWrapper(aType, wrapper)) << aType;
  TykMadeObjects().push_back(wrapper);
  if (!aModel.IsNull()) {
    TykTestTransaction transaction;
    wrapper->SetModel(aModel);
  }
  return wrapper;
}

#endif
