// Gray level and line width under which an item is drawn.
#ifndef JUPGRAPHCONTEXT_H
#define JUPGRAPHCONTEXT_H

class JupDocument;

class JupGraphContext
{
public:
  JupGraphContext() = default;
  JupGraphContext(const JupGraphContext& aOther) = default;
  JupGraphContext& operator=(const JupGraphContext& aOther) = default;
  virtual ~JupGraphContext();

  virtual void Print(JupDocument& aDocument);

  // 0 is black, 1 white; anything outside is a programming error.
  void SetGray(double aGray);
  void SetLineWidth(int aWidth) { TheLineWidth = aWidth; }

private:
  double TheGray = 0.0;
  int TheLineWidth = 1;
};

#endif
