#include "JupFont.h"

#include "JupDocument.h"

JupFont::~JupFont() = default;

void JupFont::Comment(JupDocument& aDocument)
{
  AddComment(aDocument, "Set font-type...");
}

void JupFont::Print(JupDocument& aDocument)
{
  aDocument.Printf("/%s findfont\n", FontName());
}

const char* JupFont::FontName() const
{
  // Negative numbers fall back to the fixed-width font, numbers above the
  // table to the roman one.
  static const char* const Names[] = {
    "Times-Roman", "Times-Bold", "Times-BoldItalic", "Helvetica", "Helvetica-Bold",
    "Helvetica-Oblique", "Courier", "Courier-Bold", "Symbol", "Courier", "Courier-Bold",
  };
  if (TheNumber < 0)
    return "Courier";
  if (TheNumber > 10)
    return "Times-Roman";
  return Names[TheNumber];
}
