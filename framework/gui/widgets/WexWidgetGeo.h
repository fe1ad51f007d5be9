// Geometry of a widget as it travels between descriptions and widgets.
#ifndef WEXWIDGETGEO_H
#define WEXWIDGETGEO_H

class WexWidgetGeo
{
public:
  void SetPos(int aX, int aY)
  {
    TheX = aX;
    TheY = aY;
  }
  void SetSize(int aHeight, int aWidth)
  {
    TheHeight = aHeight;
    TheWidth = aWidth;
  }
  int X() const { return TheX; }
  int Y() const { return TheY; }
  int Width() const { return TheWidth; }
  int Height() const { return TheHeight; }

private:
  int TheX = 0;
  int TheY = 0;
  int TheWidth = 0;
  int TheHeight = 0;
};

#endif
