// The make function over the source-file library: queues one compile
// action for every source that changed since it was last compiled (every
// existing one when forced).
#ifndef WEXACTMAKESOURCE_H
#define WEXACTMAKESOURCE_H

#include "OrkAction.h"

class WexActMakeSource : public OrkAction
{
public:
  void SetForced() { TheForced = true; }
  int GetCount() const { return TheCount; }
  bool Execute(OrkHandle& aObject) override;

private:
  bool TheForced = false;
  int TheCount = 0;
};

#endif
