// Writes a save-stream file so that it is either whole or not there: the
// text goes to a new file beside the target (readable by its owner only;
// dumps and exports hold password hashes), which replaces the target only
// once it is complete and on the disk; a signal that ends the program
// during the write removes the new file. A terminal or a pipe is written as
// it is. A file of an open database is never written (Refused, with the
// reason said), nor one the output rules refuse (RefusedAndSaid, their line
// said), nor a file whose text met a failed read of the database
// (NotRead, said where the read failed). After a failure errno tells why.
#ifndef TYKWHOLEFILE_H
#define TYKWHOLEFILE_H

#include "OrkDString.h"

#include <functional>

class QamSaveStream;

enum class TykWholeFileResult { Refused, RefusedAndSaid, NotOpened, NotWritten, NotRead, Written };

// aWrite fills the opened stream, whose header carries the title.
TykWholeFileResult TykWriteWhole(const OrkDString& aFileName, const char* aTitle,
                                 const std::function<void(QamSaveStream&)>& aWrite);

#endif
