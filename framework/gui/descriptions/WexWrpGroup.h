// The item wrapper of the user-group tool: the members and the comment of
// the selected group.
#ifndef WEXWRPGROUP_H
#define WEXWRPGROUP_H

#include "WexWrp.h"

class WexDescrGroup;

class WexWrpGroup : public WexWrp
{
public:
  WexWrpGroup();
  WEX_TYPE_NAMES(WexWrpGroup, WexWrp)

  // Another group: the chosen login no longer applies.
  void SetModel(const OrkHandle& aModel) override;
  void RefreshAttributes() override;

  void UserList(WexCBArgs& aArgs);
  void SetUser(WexCBArgs& aArgs);
  void AddUser(WexCBArgs& aArgs);
  void RemoveUser(WexCBArgs& aArgs);
  void Comments(WexCBArgs& aArgs);
  void SetComments(WexCBArgs& aArgs);

private:
  // Runs the access on the bound group inside a transaction; nothing
  // without one.
  template <class Access> void WithGroup(Access aAccess);
  // Hands what the group's getter reads to the callback's answer.
  template <class Value>
  void GroupToArgs(WexCBArgs& aArgs, void (WexDescrGroup::*aGet)(Value&) const,
                   void (WexCBArgs::*aAnswer)(const Value&));
  // Hands the text of the callback to the group's setter.
  void TextToGroup(WexCBArgs& aArgs, void (WexDescrGroup::*aSet)(const OrkDString&));

  OrkDString TheSelectedUser;
};

WEX_DECLARE_HANDLE(WexWrpGroup, WexWrpWexHandle);

#endif
