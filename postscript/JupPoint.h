// A position in millimetres; written as "x y" in points.
#ifndef JUPPOINT_H
#define JUPPOINT_H

#include "JupGraphItem.h"

class JupPoint : public JupGraphItem
{
public:
  JupPoint() = default;
  JupPoint(const JupPoint& aOther) = default;
  JupPoint(int aX, int aY) : TheX(aX), TheY(aY) {}
  JupPoint& operator=(const JupPoint& aOther) = default;
  ~JupPoint() override;

  void Print(JupDocument& aDocument) override;

  void Set(int aX, int aY);
  int X() const { return TheX; }
  int Y() const { return TheY; }

private:
  int TheX = 0;
  int TheY = 0;
};

#endif
