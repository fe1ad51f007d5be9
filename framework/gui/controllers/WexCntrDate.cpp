/*
 * Formats the current time for a callback, using the default format only when argument 0 is
 * absent, and hands the text back in the same argument object.
 */
#include "WexCntrDate.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

#include "OrkDate.h"

WEX_PROVIDER(WexCntrDate)

WexCntrDate::WexCntrDate()
{
  WEX_CALLBACKS(WexCntrDate, WEX_ON("WexCurrentDate", CurrentDate));
}

// An empty format gives an empty text, not the default.
void WexCntrDate::CurrentDate(WexCBArgs& aArgs)
{
  OrkDString format;
  if (!aArgs.GetArgs(0, format))
    format = "${year}${month}${date}";
  OrkDate now;
  now.SetNow();
  OrkDString text;
  if (!format.IsEmpty())
    now.Format(text, format);
  aArgs.SetValue(text);
}
