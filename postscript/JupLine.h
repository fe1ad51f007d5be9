// A stroked straight line between two points.
#ifndef JUPLINE_H
#define JUPLINE_H

#include "JupPoint.h"

class JupLine : public JupGraphItem
{
public:
  // Both points start at 0, 0, so a line printed before any Set has no length.
  JupLine() = default;
  JupLine(const JupPoint& aFrom, const JupPoint& aTo) : TheFrom(aFrom), TheTo(aTo) {}
  ~JupLine() override;

  void Comment(JupDocument& aDocument) override;
  void Print(JupDocument& aDocument) override;

  void Set(const JupPoint& aFrom, const JupPoint& aTo);

private:
  JupPoint TheFrom;
  JupPoint TheTo;
};

#endif
