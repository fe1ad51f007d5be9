#include "OrkTransaction.h"
#include "WexWrpGroup.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexDescrGroup.h"
#include "WexIdGroup.h"
#include "WexProvider.h"

WEX_PROVIDER(WexWrpGroup)
WEX_CALLBACK(WexWrpGroup, UserList);
WEX_CALLBACK(WexWrpGroup, SetUser);
WEX_CALLBACK(WexWrpGroup, AddUser);
WEX_CALLBACK(WexWrpGroup, RemoveUser);
WEX_CALLBACK(WexWrpGroup, Comments);
WEX_CALLBACK(WexWrpGroup, SetComments);

WexWrpGroup::WexWrpGroup()
{
  WexHandle self = GetHandle();
  AddCallback(new CBWexWrpGroupUserList(self, "WexGroupUserList"));
  AddCallback(new CBWexWrpGroupSetUser(self, "WexGroupSetUser"));
  AddCallback(new CBWexWrpGroupAddUser(self, "WexGroupAddUser"));
  AddCallback(new CBWexWrpGroupRemoveUser(self, "WexGroupRemoveUser"));
  AddCallback(new CBWexWrpGroupComments(self, "WexGroupComments"));
  AddCallback(new CBWexWrpGroupSetComments(self, "WexGroupSetComments"));
}

void WexWrpGroup::SetModel(const OrkHandle& aModel)
{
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
  if (model.IsNull())
    return;
  OrkTransaction transaction(ModelDatabase());
  WexDescrGroupOrkHandle group = model;
  aAccess(*group);
  CommitChange(transaction);
}

void WexWrpGroup::UserList(WexCBArgs& aArgs)
{
  WithGroup([&aArgs](WexDescrGroup& aGroup) {
    OrkDStringOrkTmpArray users;
    aGroup.GetUsers(users);
    aArgs.SetValueList(users);
  });
}

void WexWrpGroup::SetUser(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheSelectedUser);
}

void WexWrpGroup::AddUser(WexCBArgs& aArgs)
{
  WithGroup([&aArgs](WexDescrGroup& aGroup) {
    OrkDString login;
    aArgs.GetValue(login);
    aGroup.AddUser(login);
  });
}

void WexWrpGroup::RemoveUser(WexCBArgs&)
{
  WithGroup([this](WexDescrGroup& aGroup) { aGroup.RemoveUser(TheSelectedUser); });
}

void WexWrpGroup::Comments(WexCBArgs& aArgs)
{
  WithGroup([&aArgs](WexDescrGroup& aGroup) {
    OrkDString comment;
    aGroup.GetComment(comment);
    aArgs.SetValue(comment);
  });
}

void WexWrpGroup::SetComments(WexCBArgs& aArgs)
{
  WithGroup([&aArgs](WexDescrGroup& aGroup) {
    OrkDString comment;
    aArgs.GetValue(comment);
    aGroup.SetComment(comment);
  });
}
