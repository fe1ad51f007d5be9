/*
 * Draws a rectangle as four lines from the lower-left corner round and back to it, then strokes or
 * fills it. A negative gray means no fill, so one member holds both the choice and the level.
 */
#include "JupBox.h"

#include "JupDocument.h"
#include "OrkAssert.h"

#include <initializer_list>

JupBox::~JupBox() = default;

void JupBox::Comment(JupDocument& aDocument)
{
  OrkDString text;
  text.Format("Draw box lower-left %d, %d upper-right %d, %d", TheLowerLeft.X(), TheLowerLeft.Y(),
              TheUpperRight.X(), TheUpperRight.Y());
  AddComment(aDocument, "");
  AddComment(aDocument, text);
  if (IsFilled()) {
    text.Format("with fill %3.1f", TheFill);
    AddComment(aDocument, text);
  }
  AddComment(aDocument, "");
}

void JupBox::Print(JupDocument& aDocument)
{
  JupPoint lowerRight(TheUpperRight.X(), TheLowerLeft.Y());
  JupPoint upperLeft(TheLowerLeft.X(), TheUpperRight.Y());
  BeginPath(aDocument);
  PrintContext(aDocument);
  TheLowerLeft.Print(aDocument);
  aDocument.Printf(" moveto\n");
  for (JupPoint* corner : {&lowerRight, &TheUpperRight, &upperLeft}) {
    corner->Print(aDocument);
    aDocument.Printf(" lineto\n");
  }
  TheLowerLeft.Print(aDocument);
  // Stroking uses up the path, so it leaves EndPath nothing to close; a fill needs the path still
  // standing and therefore follows EndPath.
  aDocument.Printf(IsFilled() ? " lineto\n" : " lineto stroke\n");
  EndPath(aDocument);
  if (IsFilled()) {
    aDocument.Printf("%f setgray\n", TheFill);
    aDocument.Printf("fill\n");
  }
}

void JupBox::SetFill(double aGray)
{
  OrkAssertText(aGray >= 0 && aGray <= 1.0, "Gray >= 0 && Gray <= 1.0");
  TheFill = aGray;
}
