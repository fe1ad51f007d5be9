/*
 * Connects the controls of a resource window to one resource and, through it, to the project it
 * belongs to. Rates go through the number helpers of ResourceAccess, the closed flag through
 * Takes, and the project's texts are fetched from the project at each call and not kept here.
 * SetModel therefore registers for both models, as the texts shown come from both.
 */
#include "TykWrpResource.h"

#include "TykIdResource.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykModelAccess.h"
#include "TykToolUtil.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpResource)

namespace {
using ResourceAccess = TykModelAccess<TykMdlResourceOrkHandle>;

// The number helpers take a plain function on the model, and WriteNumber gets the same one as
// ReadNumber, so both sides of a rate field work with the same value.
int NormalRateOf(TykMdlResource& aResource)
{
  return aResource.NormalRate();
}

int OvertimeRateOf(TykMdlResource& aResource)
{
  return aResource.OvertimeRate();
}
} // namespace

TykWrpResource::TykWrpResource()
{
  WEX_CALLBACKS(TykWrpResource,
    WEX_ON("TykSetNormalRate", SetNormalRate),
    WEX_ON("TykSetOvertimeRate", SetOvertimeRate),
    WEX_ON("TykNormalRate", NormalRate),
    WEX_ON("TykOvertimeRate", OvertimeRate),
    WEX_ON("TykResourceId", ResourceId),
    WEX_ON("TykResourceSetClosed", SetClosed),
    WEX_ON("TykResourceClosed", Closed),
    WEX_ON("TykProjectId", ProjectId),
    WEX_ON("TykProjectDescr", ProjectDescr));
}

void TykWrpResource::SetModel(const OrkHandle& aModel)
{
  WexWrp::SetModel(aModel);
  TykMdlResourceOrkHandle resource = aModel;
  TykMdlProjectOrkHandle project;
  // The null test has to stand first, as it keeps an empty handle from being dereferenced. A
  // resource that yields no project is still set as the model; just the second registration is
  // left out.
  if (!resource.IsNull() && resource->Project(project))
    RegisterModel(project);
}

void TykWrpResource::RefreshAttributes()
{
  NotifyChanged(TykIdAspectResNormalRate);
  NotifyChanged(TykIdAspectResOvertimeRate);
  NotifyChanged(TykIdAspectResClosed);
  WexWrp::RefreshAttributes();
}

void TykWrpResource::SetNormalRate(WexCBArgs& aArgs)
{
  ResourceAccess::WriteNumber<TykMdlResource>(*this, aArgs, &TykMdlResource::SetNormalRate,
                                              TykIdAspectResNormalRate, NormalRateOf);
}

void TykWrpResource::SetOvertimeRate(WexCBArgs& aArgs)
{
  ResourceAccess::WriteNumber<TykMdlResource>(*this, aArgs, &TykMdlResource::SetOvertimeRate,
                                              TykIdAspectResOvertimeRate, OvertimeRateOf);
}

void TykWrpResource::NormalRate(WexCBArgs& aArgs)
{
  ResourceAccess::ReadNumber<TykMdlResource>(*this, aArgs, NormalRateOf, "%d");
}

void TykWrpResource::OvertimeRate(WexCBArgs& aArgs)
{
  ResourceAccess::ReadNumber<TykMdlResource>(*this, aArgs, OvertimeRateOf, "%d");
}

void TykWrpResource::ResourceId(WexCBArgs& aArgs)
{
  ResourceAccess::With(*this, [&](TykMdlResourceOrkHandle& aResource) {
    OrkDString login;
    aResource->ResourceId(login);
    aArgs.SetValue(login);
  });
}

void TykWrpResource::SetClosed(WexCBArgs& aArgs)
{
  bool closed = false;
  aArgs.GetBoolValue(closed);
  // Without a resource nothing is changed and no status is set here, unlike in the project window,
  // which then reports whether the user may edit.
  ResourceAccess::With(*this, [&](TykMdlResourceOrkHandle& aResource) {
    Takes(aResource->SetClosedFlag(closed), aArgs, TykIdAspectResClosed);
  });
}

void TykWrpResource::Closed(WexCBArgs& aArgs)
{
  ResourceAccess::With(*this, [&](TykMdlResourceOrkHandle& aResource) { aArgs.SetBoolValue(aResource->ClosedFlag()); });
}

void TykWrpResource::ProjectText(WexCBArgs& aArgs, bool aDescription)
{
  ResourceAccess::With(*this, [&](TykMdlResourceOrkHandle& aResource) {
    TykMdlProjectOrkHandle project;
    // Leaves the block without a value, just as when no resource is bound, so the caller cannot
    // tell the two cases apart.
    if (!aResource->Project(project))
      return;
    OrkDString text;
    if (aDescription)
      project->Description(text);
    else
      project->ProjectId(text);
    aArgs.SetValue(text);
  });
}

void TykWrpResource::ProjectId(WexCBArgs& aArgs)
{
  ProjectText(aArgs, false);
}

void TykWrpResource::ProjectDescr(WexCBArgs& aArgs)
{
  ProjectText(aArgs, true);
}
