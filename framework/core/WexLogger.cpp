/*
 * Collects log lines in one growing text, where the four reporting methods differ only in the
 * prefix they pass to AddLine.
 */
#include "WexLogger.h"

#include "WexIdDefs.h"
#include "WexProvider.h"

WEX_PROVIDER(WexLogger)

void WexLogger::AddLine(const char* aPrefix, const char* aText)
{
  TheText += aPrefix;
  TheText += aText;
  TheText += "\n";
  // Notified last, so a listener that calls GetText sees the complete line.
  NotifyChanged(WexIdAspectLogger);
}

void WexLogger::Error(const char* aText)
{
  AddLine("***ERROR: ", aText);
}

void WexLogger::Warning(const char* aText)
{
  AddLine("***WARNING: ", aText);
}

void WexLogger::Trace(const char* aText)
{
  AddLine("", aText);
}

void WexLogger::Message(const char* aText)
{
  AddLine("", aText);
}

OrkDString& WexLogger::GetText(OrkDString& aOut) const
{
  aOut = TheText;
  return aOut;
}

void WexLogger::Clear()
{
  TheText = "";
  NotifyChanged(WexIdAspectLogger);
}
