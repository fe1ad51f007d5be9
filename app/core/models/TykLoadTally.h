// What a load left out, counted for its last lines and its outcome: a load
// that left anything out is not whole, and fails, so that a script sees it.
#ifndef TYKLOADTALLY_H
#define TYKLOADTALLY_H

struct TykLoadTally
{
  // Time records not taken.
  int TheDiscarded = 0;
  // Blocks refused whole: their item was left as it was, or never made.
  int TheRefused = 0;

  bool IsWhole() const { return TheDiscarded == 0 && TheRefused == 0; }
};

#endif
