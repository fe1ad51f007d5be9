// The pointer position of an event, relative to the widget and to the root.
#ifndef WEXCURSORPOS_H
#define WEXCURSORPOS_H

class WexCursorPos
{
public:
  WexCursorPos() : TheX(0), TheY(0), TheRootX(0), TheRootY(0) {}

  int GetX() const { return TheX; }
  int GetY() const { return TheY; }
  int GetRootX() const { return TheRootX; }
  int GetRootY() const { return TheRootY; }
  void SetLocal(int aX, int aY);
  void SetRoot(int aX, int aY);
  void Print() const;

private:
  int TheX;
  int TheY;
  int TheRootX;
  int TheRootY;
};

#endif
