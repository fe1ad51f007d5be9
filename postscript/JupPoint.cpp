/*
 * Writes a point as two whole numbers, converted from millimetres to PostScript points.
 */
#include "JupPoint.h"

#include "JupDocument.h"

JupPoint::~JupPoint() = default;

void JupPoint::Print(JupDocument& aDocument)
{
  aDocument.Printf("%d %d", JupDocument::MmToPoint(TheX), JupDocument::MmToPoint(TheY));
}

void JupPoint::Set(int aX, int aY)
{
  TheX = aX;
  TheY = aY;
}
