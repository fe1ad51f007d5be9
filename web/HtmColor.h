// A colour as three fractions 0 to 1, printed as "#rrggbb" in quotes.
#ifndef HTMCOLOR_H
#define HTMCOLOR_H

#include "HtmItem.h"

// The argument type picks the scale: HtmColor(1, 1, 1) is nearly black, "#010101", while
// HtmColor(1.0, 1.0, 1.0) is white, "#ffffff".
class HtmColor : public HtmItem
{
public:
  HtmColor();
  HtmColor(unsigned char aRed, unsigned char aGreen, unsigned char aBlue);
  HtmColor(int aRed, int aGreen, int aBlue);
  HtmColor(float aRed, float aGreen, float aBlue);
  HtmColor(double aRed, double aGreen, double aBlue);
  HtmColor(const HtmColor& aOther);
  HtmColor& operator=(const HtmColor& aOther);
  // Takes fractions, unlike the int constructor: a whole value must be divided by 255 first.
  void Set(float aRed, float aGreen, float aBlue);
  void Print(OrkDString& aOut) override;

private:
  float TheRed;
  float TheGreen;
  float TheBlue;
};

#endif
