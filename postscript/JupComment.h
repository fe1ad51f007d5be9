// A PostScript comment line ("% text").
#ifndef JUPCOMMENT_H
#define JUPCOMMENT_H

#include "JupGraphItem.h"
#include "OrkDString.h"

// JupGraphItem::AddComment wraps its text in one of these, and JupDocument::Add may call Comment
// on it in turn, so Comment must write nothing here or the two would call each other without end.
class JupComment : public JupGraphItem
{
public:
  JupComment() = default;
  JupComment(const JupComment& aOther) = default;
  explicit JupComment(const char* aText) : TheText(aText) {}
  explicit JupComment(const OrkDString& aText) : TheText(aText) {}
  JupComment& operator=(const JupComment& aOther) = default;
  ~JupComment() override;

  // A comment explains nothing further about itself.
  void Comment(JupDocument& aDocument) override;
  void Print(JupDocument& aDocument) override;

  void SetText(const OrkDString& aText) { TheText = aText; }

private:
  // Must be a single line: a line break ends a PostScript comment, and the rest would be executed.
  OrkDString TheText;
};

#endif
