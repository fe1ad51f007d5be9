/*
 * Forwards the core's calls to the one installed tool link; without a link the forwarding calls do
 * nothing or return false. Queued notifications also need the link's notification switch on, while
 * direct ones need only the link.
 */
#include "WexToolLink.h"

namespace {
WexToolLink* TheToolLink = nullptr;
}

WexToolLink::~WexToolLink()
{
  // Only the installed link clears the pointer, so a replaced one can be destroyed later.
  if (TheToolLink == this)
    TheToolLink = nullptr;
}

void WexSetToolLink(WexToolLink* aLink)
{
  TheToolLink = aLink;
}

WexToolLink* WexGetToolLink()
{
  return TheToolLink;
}

bool WexIsNotificationOn()
{
  return TheToolLink && TheToolLink->IsNotificationOn();
}

void WexQueueModelNotification(const WexId& aAspect, OrkHandle& aModel)
{
  // True also means that the link is not null.
  if (WexIsNotificationOn())
    TheToolLink->QueueModelNotification(aAspect, aModel);
}

void WexNotifyModel(const WexId& aAspect, OrkHandle& aModel)
{
  if (TheToolLink)
    TheToolLink->NotifyModel(aAspect, aModel);
}

void WexRemoveMdlDependencies(OrkHandle& aModel)
{
  if (TheToolLink)
    TheToolLink->RemoveMdlDependencies(aModel);
}

void WexNotifyTModel(const WexId& aAspect, WexHandle& aTModel)
{
  if (TheToolLink)
    TheToolLink->NotifyTModel(aAspect, aTModel);
}

void WexScheduleDeletion()
{
  if (TheToolLink)
    TheToolLink->ScheduleDeletion();
}

bool WexOpenToolOnTModel(WexHandle& aTModel)
{
  return TheToolLink && TheToolLink->OpenToolOnTModel(aTModel);
}

bool WexAskQuestion(WexHandle& aQuestion, WexQueryOk aOk, bool& aAnswer)
{
  return TheToolLink && TheToolLink->AskQuestion(aQuestion, aOk, aAnswer);
}
