/*
 * Turns the constructors' whole values 0 to 255 or fractions into three stored floats, and back
 * into two hex digits each when printed. Print includes the double quotes, so a caller appends it
 * straight after an attribute's equals sign.
 */
#include "HtmColor.h"

#include "OrkDString.h"

namespace {
// Truncated, with a margin so that every whole value 0..255 given to a
// constructor comes back unchanged despite the float fraction.
int Byte(float aFraction)
{
  // 0.5 gives 127.501 and so 127; a fraction that lands at 98.99999 still gives 99. The two-digit
  // form needs fractions from 0 to 1, since nothing here clamps them.
  return static_cast<int>(aFraction * 255.0 + 1e-3);
}
} // namespace

HtmColor::HtmColor() : TheRed(0), TheGreen(0), TheBlue(0) {}

HtmColor::HtmColor(unsigned char aRed, unsigned char aGreen, unsigned char aBlue)
    : HtmColor(int(aRed), int(aGreen), int(aBlue))
{
}

HtmColor::HtmColor(int aRed, int aGreen, int aBlue)
    : TheRed(aRed / 255.0f), TheGreen(aGreen / 255.0f), TheBlue(aBlue / 255.0f)
{
}

HtmColor::HtmColor(float aRed, float aGreen, float aBlue) : TheRed(aRed), TheGreen(aGreen), TheBlue(aBlue) {}

HtmColor::HtmColor(double aRed, double aGreen, double aBlue)
    : TheRed(float(aRed)), TheGreen(float(aGreen)), TheBlue(float(aBlue))
{
}

// The base is built afresh because HtmItem cannot be copied, so the copy starts with its output
// flag unset.
HtmColor::HtmColor(const HtmColor& aOther) : HtmItem(), TheRed(aOther.TheRed), TheGreen(aOther.TheGreen), TheBlue(aOther.TheBlue) {}

HtmColor& HtmColor::operator=(const HtmColor& aOther)
{
  // Only the colour is taken over; this object's output flag stays as it was.
  Set(aOther.TheRed, aOther.TheGreen, aOther.TheBlue);
  return *this;
}

void HtmColor::Set(float aRed, float aGreen, float aBlue)
{
  TheRed = aRed;
  TheGreen = aGreen;
  TheBlue = aBlue;
}

void HtmColor::Print(OrkDString& aOut)
{
  OrkDString text;
  text.Format("\"#%02x%02x%02x\"", Byte(TheRed), Byte(TheGreen), Byte(TheBlue));
  aOut += text;
}
