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

// Appends a rule of aWidth times aCharacter and a newline.
void TykAppendRule(OrkDString& aText, char aCharacter, int aWidth);

#endif
