// The log text of the graphical mode: the monitor's lines end up here once
// the logger is installed, and the logger tool shows them.
#ifndef WEXLOGGER_H
#define WEXLOGGER_H

#include "WexTModel.h"

#include "OrkDString.h"

class WexLogger : public WexTModel
{
public:
  WEX_TYPE_NAMES(WexLogger, WexTModel)

  void Error(const char* aText);
  void Warning(const char* aText);
  void Trace(const char* aText);
  void Message(const char* aText);
  OrkDString& GetText(OrkDString& aOut) const;
  void Clear();

private:
  void AddLine(const char* aPrefix, const char* aText);

  OrkDString TheText;
};

WEX_DECLARE_HANDLE(WexLogger, WexTModelWexHandle);

#endif
