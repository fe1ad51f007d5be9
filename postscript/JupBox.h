// A rectangle from its lower-left and upper-right corners, stroked, or
// filled with a gray level when a fill is set.
#ifndef JUPBOX_H
#define JUPBOX_H

#include "JupPoint.h"

class JupBox : public JupGraphItem
{
public:
  JupBox() = default;
  JupBox(const JupPoint& aLowerLeft, const JupPoint& aUpperRight)
    : TheLowerLeft(aLowerLeft), TheUpperRight(aUpperRight) {}
  ~JupBox() override;

  void Comment(JupDocument& aDocument) override;
  void Print(JupDocument& aDocument) override;

  // 0 is black, 1 white; anything outside is a programming error.
  void SetFill(double aGray);

private:
  bool IsFilled() const { return TheFill >= 0.0; }

  JupPoint TheLowerLeft;
  JupPoint TheUpperRight;
  double TheFill = -1.0;
};

#endif
