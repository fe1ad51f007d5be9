// Base of everything that can be drawn on a document: each item writes its
// own PostScript and, when the document asks, explanatory comment lines.
#ifndef JUPGRAPHITEM_H
#define JUPGRAPHITEM_H

#include "JupGraphContext.h"

class JupDocument;

class JupGraphItem
{
public:
  JupGraphItem() = default;
  JupGraphItem(const JupGraphItem& aOther) = default;
  JupGraphItem& operator=(const JupGraphItem& aOther) = default;
  virtual ~JupGraphItem();

  virtual void Comment(JupDocument& aDocument);
  virtual void Print(JupDocument& aDocument);

  void SetContext(const JupGraphContext& aContext) { TheContext = aContext; }

protected:
  // Nested items share one path: only the outermost opens and closes it.
  void BeginPath(JupDocument& aDocument);
  void EndPath(JupDocument& aDocument);
  void GSave(JupDocument& aDocument);
  void GRestore(JupDocument& aDocument);
  void PrintContext(JupDocument& aDocument);
  // One explanatory comment line, written as an item of its own.
  void AddComment(JupDocument& aDocument, const char* aText);

private:
  int ThePathCount = 0;
  JupGraphContext TheContext;
};

#endif
