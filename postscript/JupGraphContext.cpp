/*
 * Writes gray level and line width as PostScript settings, which stay in force until later output
 * changes or restores them.
 */
#include "JupGraphContext.h"

#include "JupDocument.h"
#include "OrkAssert.h"

JupGraphContext::~JupGraphContext() = default;

void JupGraphContext::Print(JupDocument& aDocument)
{
  aDocument.Printf("%f setgray\n", TheGray);
  aDocument.Printf("%d setlinewidth\n", TheLineWidth);
}

void JupGraphContext::SetGray(double aGray)
{
  OrkAssertText(aGray >= 0.0 && aGray <= 1.0, "Gray >= 0.0 && Gray <= 1.0");
  TheGray = aGray;
}
