/*
 * Writes a straight line to a PostScript document as one path: moveto the first point, lineto the
 * second, then stroke. Comment puts the end points into the output as a remark.
 */
#include "JupLine.h"

#include "JupDocument.h"

JupLine::~JupLine() = default;

void JupLine::Comment(JupDocument& aDocument)
{
  OrkDString text;
  // These are the stored millimetres, while Print writes the same positions converted to points.
  text.Format("Draw line from %d, %d to %d, %d", TheFrom.X(), TheFrom.Y(), TheTo.X(), TheTo.Y());
  AddComment(aDocument, "");
  AddComment(aDocument, text);
  AddComment(aDocument, "");
}

void JupLine::Print(JupDocument& aDocument)
{
  BeginPath(aDocument);
  PrintContext(aDocument);
  TheFrom.Print(aDocument);
  aDocument.Printf(" moveto\n");
  TheTo.Print(aDocument);
  aDocument.Printf(" lineto stroke\n");
  EndPath(aDocument);
}

void JupLine::Set(const JupPoint& aFrom, const JupPoint& aTo)
{
  TheFrom = aFrom;
  TheTo = aTo;
}
