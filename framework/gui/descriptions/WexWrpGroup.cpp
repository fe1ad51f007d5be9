/*
 * Answers the callbacks of the group tool by carrying values between the callback arguments and
 * the bound WexDescrGroup. Every callback but SetUser goes through WithGroup, which opens a
 * transaction, hands over the group and commits. SetUser only keeps a login in TheSelectedUser for
 * a later RemoveUser, so the choice has to come first.
 */
#include "OrkTransaction.h"
#include "WexWrpGroup.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexDescrGroup.h"
#include "WexIdGroup.h"
#include "WexProvider.h"

WEX_PROVIDER(WexWrpGroup)

WexWrpGroup::WexWrpGroup()
{
  WEX_CALLBACKS(WexWrpGroup,
    WEX_ON("WexGroupUserList", UserList),
    WEX_ON("WexGroupSetUser", SetUser),
    WEX_ON("WexGroupAddUser", AddUser),
    WEX_ON("WexGroupRemoveUser", RemoveUser),
    WEX_ON("WexGroupComments", Comments),
    WEX_ON("WexGroupSetComments", SetComments));
}

void WexWrpGroup::SetModel(const OrkHandle& aModel)
{
  // Cleared first, so that whatever the base class sets off no longer finds a login of the former
  // group.
  TheSelectedUser = "";
  WexWrp::SetModel(aModel);
}

void WexWrpGroup::RefreshAttributes()
{
  NotifyChanged(WexIdAspectGroupList);
  NotifyChanged(WexIdAspectGroupComment);
  WexWrp::RefreshAttributes();
}

template <class Access> void WexWrpGroup::WithGroup(Access aAccess)
{
  WexModelOrkHandle model;
  GetModel(model);
  // Without a model the callback's arguments stay as they came: no answer is set.
  if (model.IsNull())
    return;
  OrkTransaction transaction(ModelDatabase());
  WexDescrGroupOrkHandle group = model;
  aAccess(*group);
  CommitChange(transaction);
}

// Value is deduced from the getter, which also picks the matching overload of the answering
// method.
template <class Value>
void WexWrpGroup::GroupToArgs(WexCBArgs& aArgs, void (WexDescrGroup::*aGet)(Value&) const,
                              void (WexCBArgs::*aAnswer)(const Value&))
{
  WithGroup([&aArgs, aGet, aAnswer](WexDescrGroup& aGroup) {
    Value value;
    (aGroup.*aGet)(value);
    (aArgs.*aAnswer)(value);
  });
}

void WexWrpGroup::UserList(WexCBArgs& aArgs)
{
  GroupToArgs(aArgs, &WexDescrGroup::GetUsers, &WexCBArgs::SetValueList);
}

void WexWrpGroup::SetUser(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheSelectedUser);
}

void WexWrpGroup::TextToGroup(WexCBArgs& aArgs, void (WexDescrGroup::*aSet)(const OrkDString&))
{
  WithGroup([&aArgs, aSet](WexDescrGroup& aGroup) {
    OrkDString text;
    aArgs.GetValue(text);
    (aGroup.*aSet)(text);
  });
}

void WexWrpGroup::AddUser(WexCBArgs& aArgs)
{
  TextToGroup(aArgs, &WexDescrGroup::AddUser);
}

void WexWrpGroup::RemoveUser(WexCBArgs&)
{
  // The login stays chosen after the removal, until SetUser or SetModel replaces it.
  WithGroup([this](WexDescrGroup& aGroup) { aGroup.RemoveUser(TheSelectedUser); });
}

void WexWrpGroup::Comments(WexCBArgs& aArgs)
{
  GroupToArgs(aArgs, &WexDescrGroup::GetComment, &WexCBArgs::SetValue);
}

void WexWrpGroup::SetComments(WexCBArgs& aArgs)
{
  TextToGroup(aArgs, &WexDescrGroup::SetComment);
}
