/*
 * Holds two independent coordinate pairs and prints them on one line; setting one pair leaves the
 * other unchanged, so a caller must set both.
 */
#include "WexCursorPos.h"

#include "OrkIof.h"

void WexCursorPos::SetLocal(int aX, int aY)
{
  TheX = aX;
  TheY = aY;
}

void WexCursorPos::SetRoot(int aX, int aY)
{
  TheRootX = aX;
  TheRootY = aY;
}

void WexCursorPos::Print() const
{
  OrkIofPrintf("CursorPos: local %d,%d, root %d,%d\n", TheX, TheY, TheRootX, TheRootY);
}
