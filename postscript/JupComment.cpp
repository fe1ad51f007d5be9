/*
 * Writes the text behind a percent sign, which PostScript skips up to the line end.
 */
#include "JupComment.h"

#include "JupDocument.h"

JupComment::~JupComment() = default;

void JupComment::Comment(JupDocument&)
{
}

void JupComment::Print(JupDocument& aDocument)
{
  aDocument.Printf("%% %s\n", static_cast<const char*>(TheText));
}
