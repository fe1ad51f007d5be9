// Each person's own place in "zemtra_login.persons" beside the databases
// (mode 0600): the failures of its name (CgiLoginThrottle) and the stamp its
// tokens are signed with (CgiLoginEnds). A login's place is found from the
// keyed digest of the login alone (HMAC-SHA256 under the login key): the
// first slot, from the one the digest names on, that is the login's own or
// was never taken. A slot once taken stays its login's, so adding or
// removing persons moves no place, and the file grows with the persons:
// nothing caps them, nothing is shared. Only a person's login takes a slot.
// The file starts with the probe: a hash made with the setting of the hash
// of the first person who logged in, which an unknown name's password is
// checked against, so that it costs what a person's does.
#ifndef CGIPERSONRECORD_H
#define CGIPERSONRECORD_H

#include "OrkDString.h"

#include <sys/types.h>

#include <string>

class CgiPersonRecord
{
public:
  CgiPersonRecord() = delete;

  // The slots the digests name; later slots take what runs past them.
  static constexpr off_t TheHomeSlots = 16384;
  // A slot: its owner's line, its failures' record, its stamp's line.
  static constexpr off_t TheOwnerSize = 128;
  static constexpr off_t TheFailuresSize = 2048;
  static constexpr off_t TheStampSize = 128;
  static constexpr off_t TheSlotSize = TheOwnerSize + TheFailuresSize + TheStampSize;

  // The descriptor of the file, opened once (made when missing); -1 when
  // it cannot be used, and Problem says why.
  static int File();
  // Where the login's slot starts in the file, taken for it with aTake
  // when it has none; -1 when it has none, or the file cannot be used.
  static off_t Slot(const OrkDString& aLogin, bool aTake);
  // The keyed digest that owns the login's slot; false when the key cannot
  // be used.
  static bool Owner(const OrkDString& aLogin, std::string& aOwner);

  // What an unknown name's password is checked against: empty when no
  // person has logged in yet.
  static OrkDString Probe();
  // A person logged in with that stored hash: the first one makes the
  // probe, with its setting.
  static void KeepProbe(const OrkDString& aHash);

  // The file's name in the data directory.
  static const char* FileName();
  // Why the file cannot be used.
  static const OrkDString& Problem();
};

#endif
