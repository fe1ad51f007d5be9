/*
 * Builds the shared opening and rules of the period reports. TykRptTitle overwrites the text, so
 * it has to come first; the block and the rule append to it.
 */
#include "TykRptText.h"

#include "OrkDate.h"
#include "TykActUtil.h"
#include "TykMdlProject.h"
#include "WexTextFormatter.h"

void TykRptTitle(OrkDString& aText, const char* aTitle)
{
  OrkDate now;
  now.SetNow();
  OrkDString nowText;
  now.Format(nowText);
  aText = "                         ";
  aText += aTitle;
  aText += nowText;
}

OrkDString TykRptDay(const OrkDate& aDate)
{
  OrkDString text;
  aDate.Format(text, "${year}${month}${date}");
  return text;
}

// Each part brings its own leading line break, so the block can follow directly on other text, and
// it ends without one.
void TykRptProjectBlock(OrkDString& aText, TykMdlProjectOrkHandle& aProject, const OrkDate& aFrom,
                        const OrkDate& aTo)
{
  OrkDString description, remarks;
  aProject->Description(description);
  aProject->Remarks(remarks);
  aText += "\nDescription: ";
  aText += description;
  aText += "\n";
  // Remarks are wrapped in a local copy; empty ones leave out their lines altogether.
  if (!remarks.IsEmpty()) {
    WexTextFormatter formatter;
    formatter.Format(remarks);
    aText += remarks;
  }
  aText += "\nPeriod ";
  aText += TykRptDay(aFrom);
  aText += " to ";
  aText += TykRptDay(aTo);
  if (aProject->ClosedFlag())
    aText += "\nThe project is closed.";
}

void TykRptRule(OrkDString& aText, char aCharacter)
{
  TykAppendRule(aText, aCharacter, 80);
}
