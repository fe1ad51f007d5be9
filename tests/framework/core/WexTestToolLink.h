// A tool manager stand-in for the tests: records what the framework core
// asks of it. Installed for its lifetime.
#ifndef WEXTESTTOOLLINK_H
#define WEXTESTTOOLLINK_H

#include "WexId.h"
#include "WexToolLink.h"

#include <string>
#include <vector>

// Each request becomes one string in TheCalls, in order of arrival. Requests about an aspect carry
// its name after a blank, as in "tmodel WexIdAspectLogger"; the others are a single word such as
// "schedule". The two result fields can be changed by a test at any time to steer the answers.
class WexTestToolLink : public WexToolLink
{
public:
  WexTestToolLink() { WexSetToolLink(this); }
  // Leaves no link installed rather than putting back an earlier one, so only one instance should
  // exist at a time.
  ~WexTestToolLink() override { WexSetToolLink(nullptr); }

  bool IsNotificationOn() override { return TheNotificationOn; }
  void QueueModelNotification(const WexId& aAspect, OrkHandle&) override { Record("queue", aAspect); }
  void NotifyModel(const WexId& aAspect, OrkHandle&) override { Record("model", aAspect); }
  void RemoveMdlDependencies(OrkHandle&) override { TheCalls.push_back("remove"); }
  void NotifyTModel(const WexId& aAspect, WexHandle&) override { Record("tmodel", aAspect); }
  void ScheduleDeletion() override { TheCalls.push_back("schedule"); }
  bool OpenToolOnTModel(WexHandle&) override
  {
    TheCalls.push_back("open");
    return TheOpenResult;
  }

  void Record(const char* aWhat, const WexId& aAspect)
  {
    TheCalls.push_back(std::string(aWhat) + " " + aAspect.GetName());
  }

  bool TheNotificationOn = true;
  bool TheOpenResult = true;
  std::vector<std::string> TheCalls;
};

#endif
