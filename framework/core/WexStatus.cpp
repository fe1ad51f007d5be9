/*
 * Turns a message id and its parameters into text for the user. GetText and both callback queries
 * go through LookupMessage, which asks the one installed source and keeps the entry until SetId or
 * Clear drops it. A failed lookup is logged and tried again at the next query.
 */
#include "WexStatus.h"

#include "OrkRefusal.h"
#include "WexIdDefs.h"

#include "WexMonitor.h"
#include "WexProvider.h"

WEX_PROVIDER(WexStatus)

namespace {
WexMessageSource* TheMessageSource = nullptr;
}

WexMessageSource::~WexMessageSource()
{
  // A source that was already replaced must not remove its successor when it is destroyed.
  if (TheMessageSource == this)
    TheMessageSource = nullptr;
}

void WexSetMessageSource(WexMessageSource* aSource)
{
  TheMessageSource = aSource;
}

WexStatus::WexStatus() : TheSeverity(WexSeverity::Ok), TheHasMessage(false), TheHasCallback(false) {}

void WexStatus::SetId(const WexId& aId)
{
  TheId = aId;
  // The cached text belongs to the former id; severity and parameters stay as they were.
  TheHasMessage = false;
}

void WexStatus::AddParameter(const OrkDString& aName, const OrkDString& aValue)
{
  // The two arrays are read by the same index, so they must grow and shrink together.
  TheParamNames.Append(aName);
  TheParamValues.Append(aValue);
}

bool WexStatus::GetParameter(const char* aName, OrkDString& aOut) const
{
  for (int i = 0; i < TheParamNames.Size(); i++) {
    if (TheParamNames[i] == aName) {
      aOut = TheParamValues[i];
      return true;
    }
  }
  aOut = "";
  return false;
}

void WexStatus::Clear()
{
  TheSeverity = WexSeverity::Ok;
  TheId = WexIdUndefined;
  TheParamNames.SetSize(0);
  TheParamValues.SetSize(0);
  TheHasMessage = false;
}

bool WexStatus::LookupMessage()
{
  if (TheHasMessage)
    return true;
  TheHasMessage = TheMessageSource && TheMessageSource->GetMsgText(TheId, TheMessageText, TheHasCallback);
  if (!TheHasMessage)
    WexError("Message text not found (%s).", TheId.GetName());
  return TheHasMessage;
}

OrkDString& WexStatus::GetText(OrkDString& aOut)
{
  if (!LookupMessage()) {
    aOut.Format("Message text not found (%s).", TheId.GetName());
    return aOut;
  }
  aOut = TheMessageText;
  OrkDString placeholder;
  for (int i = 0; i < TheParamNames.Size(); i++) {
    if (TheParamNames[i].IsEmpty())
      continue;
    // For the name FileName this builds "${FileName}", which the value then replaces.
    placeholder.Format("${%s}", static_cast<const char*>(TheParamNames[i]));
    aOut.Replace(placeholder, TheParamValues[i]);
  }
  return aOut;
}

bool WexStatus::HasMsgCallback()
{
  // The callback flag means something only after a successful lookup, so the lookup comes first.
  return LookupMessage() && TheHasCallback;
}

void WexStatus::GetMsgCallback(WexCBDescr& aOut)
{
  if (LookupMessage() && TheMessageSource)
    TheMessageSource->GetMsgCallback(TheId, aOut);
}

void WexRefusalStatus(const OrkRefusal& aRefusal, WexStatusWexHandle& aOut)
{
  aOut.Create("WexStatus");
  // An accepted refusal leaves the new status at severity Ok, without parameters.
  if (aRefusal.IsOk())
    return;
  aOut->SetId(WexIdErrUserError);
  aOut->SetSeverity(WexSeverity::Error);
  aOut->AddParameter("Message", aRefusal.Text());
}
