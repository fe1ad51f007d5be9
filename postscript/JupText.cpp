/*
 * Writes a text as PostScript: font, scaled size, position, optional rotation, then show. All of
 * it stands between GSave and GRestore, so that font and rotation do not carry over to later
 * items.
 */
#include "JupText.h"

#include "JupDocument.h"

JupText::JupText(const JupPoint& aPosition, const OrkDString& aText)
{
  Set(aPosition, aText);
}

JupText::~JupText() = default;

void JupText::Comment(JupDocument& aDocument)
{
  OrkDString text;
  text.Format("Draw text in position %d, %d size %d", ThePosition.X(), ThePosition.Y(), TheSize);
  AddComment(aDocument, "");
  AddComment(aDocument, text);
  AddComment(aDocument, "");
}

void JupText::Print(JupDocument& aDocument)
{
  GSave(aDocument);
  BeginPath(aDocument);
  aDocument.Add(TheFont);
  aDocument.Printf("%d scalefont\n", TheSize);
  aDocument.Printf("setfont\n");
  PrintContext(aDocument);
  ThePosition.Print(aDocument);
  aDocument.Printf(" moveto\n");
  // The rotation follows moveto, so the text turns about its own start point and not about the
  // page origin.
  if (TheRotation != 0)
    aDocument.Printf("%d rotate\n", TheRotation);
  aDocument.Printf("(%s) show\n", static_cast<const char*>(TheText));
  EndPath(aDocument);
  GRestore(aDocument);
}

void JupText::Set(const JupPoint& aPosition, const OrkDString& aText)
{
  // The rotation is left as it was; only the other Set changes it.
  ThePosition = aPosition;
  TheText = aText;
  // Quoted once, on the stored copy, because Print puts the text between parentheses unchanged.
  JupQuoteSpecials(TheText);
}

void JupText::Set(int aRotation, const JupPoint& aPosition, const OrkDString& aText)
{
  TheRotation = aRotation;
  Set(aPosition, aText);
}
