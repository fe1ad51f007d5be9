// The common frame of the time registration's actions: every action is run
// over whatever an association or a library holds and must pass over
// objects of another type with a message instead of stopping the run.
#ifndef TYKACTUTIL_H
#define TYKACTUTIL_H

#include "OrkDString.h"

class OrkHandle;

// Where the message about an object of another type goes.
enum TykActChannel { TykActWexError, TykActOrkError };

// A null handle is a programming error and stops the program. True when the
// object is of aType; otherwise aMessage is reported on aChannel.
bool TykActAccepts(OrkHandle& aObj, const char* aType, const char* aMessage,
                   TykActChannel aChannel);

// Lets go of the object of the handle, unless it was loaded before the walk
// that used it (a window's): a walk over many objects keeps none of those it
// loaded itself, however many it meets. Made at the object's first use, the
// guard knows whether it was loaded then.
class TykLoadedGuard
{
public:
  explicit TykLoadedGuard(OrkHandle& aObj);
  ~TykLoadedGuard();
  TykLoadedGuard(const TykLoadedGuard&) = delete;
  TykLoadedGuard& operator=(const TykLoadedGuard&) = delete;

private:
  OrkHandle& TheObj;
  bool TheWasLoaded;
};

// Appends a rule of aWidth times aCharacter and a newline.
void TykAppendRule(OrkDString& aText, char aCharacter, int aWidth);

#endif
