/*
 * Gives items the shared means to draw: path and graphics-state brackets, the context's settings
 * and comment lines.
 */
#include "JupGraphItem.h"

#include "JupComment.h"
#include "JupDocument.h"

JupGraphItem::~JupGraphItem() = default;

void JupGraphItem::Comment(JupDocument&)
{
}

void JupGraphItem::Print(JupDocument&)
{
}

void JupGraphItem::BeginPath(JupDocument& aDocument)
{
  if (ThePathCount == 0)
    aDocument.Printf("newpath\n");
  // The count belongs to this item, so every BeginPath needs its EndPath; one left open would keep
  // the next outermost call from writing newpath.
  ThePathCount++;
}

void JupGraphItem::EndPath(JupDocument& aDocument)
{
  ThePathCount--;
  if (ThePathCount == 0)
    aDocument.Printf("closepath\n");
}

void JupGraphItem::GSave(JupDocument& aDocument)
{
  aDocument.Printf("gsave\n");
}

void JupGraphItem::GRestore(JupDocument& aDocument)
{
  aDocument.Printf("grestore\n");
}

void JupGraphItem::PrintContext(JupDocument& aDocument)
{
  TheContext.Print(aDocument);
}

void JupGraphItem::AddComment(JupDocument& aDocument, const char* aText)
{
  JupComment line(aText);
  aDocument.Add(line);
}
