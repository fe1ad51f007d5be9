/*
 * Helpers shared by the tool windows: day boundaries, number parsing, report texts shown in a text
 * window, and the binding of a list window to its library. Dates are cut to whole days by way of
 * their day text. A report passes from TykOpenReport, which makes the file name, to TykOpenText,
 * which makes the model.
 */
#include "TykToolUtil.h"

#include "OrkDate.h"
#include "OrkRefusal.h"
#include "OrkTransaction.h"
#include "OrkTypedText.h"
#include "OrkUtil.h"
#include "TykMdlProject.h"
#include "TykUtil.h"
#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexStatus.h"
#include "WexTMdlTextFile.h"
#include "WexToolLink.h"
#include "WexWrp.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

void TykStartOfDay(OrkDate& aDate)
{
  if (aDate.IsSet())
    aDate.SetDate(TykDayText(aDate));
}

void TykEndOfDay(OrkDate& aDate)
{
  if (!aDate.IsSet())
    return;
  TykStartOfDay(aDate);
  // On to the next midnight, then one second back: 5 March 14:10 becomes 5 March 00:00, 6 March
  // 00:00 and at last 5 March 23:59:59.
  aDate.AddDays(1);
  aDate.SetTime(aDate.GetTime() - 1);
}

OrkDString TykTypedPath(const OrkDString& aName)
{
  return OrkLatin1ToShown(aName, OrkProgramLocaleIsUtf8());
}

OrkDString TykDayText(const OrkDate& aDate)
{
  OrkDString text;
  aDate.Format(text, "${year}${month}${date}");
  return text;
}

void TykOpenReport(const OrkDString& aText, const char* aName, const char* aExtension, const JupPageHeads& aHeads)
{
  OrkDString fileName;
  TykReportFileName(aName, aExtension, fileName);
  TykOpenText(aText, fileName, aHeads);
}

void TykOpenText(const OrkDString& aText, const OrkDString& aFileName, const JupPageHeads& aHeads)
{
  WexTMdlTextFileWexHandle file;
  file.Create("WexTMdlTextFile");
  file->SetGeneratedText(aText, aHeads);
  file->SetNewFileName(aFileName);
  WexHandle model = file;
  WexOpenToolOnTModel(model);
}

void TykAttachLibrary(WexWrp& aWrapper, void (*aGetLibrary)(WexModelOrkHandle&))
{
  WexModelOrkHandle model;
  aWrapper.GetModel(model);
  if (!model.IsNull())
    return;
  OrkTransaction transaction(TykTimeDB);
  WexModelOrkHandle library;
  aGetLibrary(library);
  aWrapper.SetModel(library);
  // A library made now is kept: the wrapper holds it.
  aWrapper.CommitChange(transaction);
}

bool TykWholeNumber(const OrkDString& aText, int& aOut)
{
  OrkDString text = aText;
  OrkUtilTrimBlanks(text);
  const char* start = text;
  if (*start == '\0')
    return false;
  char* end = nullptr;
  errno = 0;
  long number = strtol(start, &end, 10);
  // strtol stops at the first character it cannot use, so "12ab" leaves end at the "a" and "140.5"
  // at the point. The int limits matter where long is wider than int. On false aOut keeps its
  // value.
  if (*end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX)
    return false;
  aOut = static_cast<int>(number);
  return true;
}
