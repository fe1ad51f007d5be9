// A binary file with random access by address. Reads go to the file by
// position through two windows of the file's bytes, each of which grows while
// the reads move forward through it (a record's chain may lie in two places); writes that follow each other are gathered and go
// out together at the next read of their bytes, sync, truncation or close.
// Both see every write of this object at once; a change of the file by
// another process is not seen until the window moves. The data file and the
// before-image log of a database are read and written through it.
#ifndef ORKBINFILE_H
#define ORKBINFILE_H

#include "OrkDString.h"
#include "OrkOpenModes.h"

#include <memory>
#include <new>
#include <vector>

class OrkBinFile
{
public:
  OrkBinFile();
  OrkBinFile(const OrkBinFile&) = delete;
  OrkBinFile& operator=(const OrkBinFile&) = delete;
  virtual ~OrkBinFile();

  // "rb" for Ork_ReadOnly, "r+b" otherwise; only a regular file, never
  // through a symbolic link (the caller resolves one it accepts).
  virtual bool Open(const char* aPath, OrkOpenModes aMode);
  // Creates or empties the file (mode 0600, a symbolic link is refused).
  virtual bool Create(const char* aPath);
  // Opens the file for writing as it is, or creates it empty, as Create.
  bool OpenOrCreate(const char* aPath);
  virtual bool Exists(const char* aPath);
  virtual bool Close();
  virtual bool Abort();
  // Closes without writing what is still gathered: for a process
  // that inherited the open file through fork and must leave it alone.
  virtual bool Discard();
  virtual bool Remove();
  virtual bool IsReadOnly();
  virtual void FileName(OrkDString& aName);
  virtual bool IsOpen();
  virtual bool Put(long aAddress, const void* aData, int aLength);
  virtual bool Get(long aAddress, void* aData, int aLength);
  // The aLength bytes at aAddress where the file holds them in memory, for
  // a reader that takes them without a copy: valid until the next call on
  // the file; null when they cannot be read. Get copies from here.
  virtual const unsigned char* View(long aAddress, int aLength);
  virtual bool Truncate(long aLength);
  // Cuts the file to aLength, also after a failed write, and drops what is
  // gathered unwritten: the bytes past aLength belong to no commit, and a
  // full disk gets their space back.
  virtual bool CutBack(long aLength);
  virtual void Flush();
  // Takes (F_RDLCK, F_WRLCK) or drops (F_UNLCK) an open-file-description
  // lock on the byte at aAt, waiting while another process holds it (at
  // most aMostMilliseconds when not negative: then false with errno EAGAIN);
  // true at once for a file without a descriptor of its own.
  bool LockByte(short aType, long long aAt, long aMostMilliseconds = -1);
  // Reads from the disk past what this object holds: another process may
  // have changed the bytes. False when they could not be read whole.
  bool GetFresh(long aAddress, void* aData, int aLength);
  // Forgets every byte held from the file and takes its size anew: the
  // next reads see what another process wrote.
  void Reread();
  // A write failed since the open: every later write and sync fails too.
  bool HasWriteFailed() const { return TheWriteFailedFlag; }
  virtual long Size();
  virtual bool IsChanged();
  // The first read since the open that failed, or came back short of bytes
  // the file holds: its errno, or ShortRead; 0 while none did. What such a
  // read gave is no answer about the file: its reader fails instead.
  int ReadError() const { return TheReadError; }
  static const int ShortRead = -1;
  // "<file> cannot be read: <the system's reason>" of ReadError.
  OrkDString ReadErrorText() const;
  // The next read is tried afresh: a command that met a failed read has
  // ended, and the next one reads again.
  void ForgetReadError() { TheReadError = 0; }
  virtual bool GetChar(int& aChar);
  virtual bool Seek(long& aAddress);
  virtual long Position();
  // Flushes and waits until the written data is on the disk: the write
  // barrier of the crash-safe commit. A write or sync that failed once,
  // even in a Flush, fails every write and sync after it until the file
  // is opened again: what reached the disk is no longer known.
  virtual bool Sync();
  // Makes the creation or removal of a file in the directory of aPath
  // durable; a failure is reported (a file system that cannot sync a
  // directory at all is taken as it is).
  static bool SyncDirectory(const char* aPath);
  // The absolute path of the file aPath leads to through every symbolic
  // link; of a file that is not there, the path its directory leads to;
  // aPath itself when that cannot be resolved either.
  static OrkDString RealPath(const char* aPath);
  // The directory part of aPath ("." when it has none).
  static OrkDString DirectoryOf(const char* aPath);

protected:
  // Opens the path with open(2) flags, as a regular file of its directory
  // (see OrkRegularFile): a link or a file of another kind is refused, and
  // said so.
  bool OpenDescriptor(const char* aPath, int aFlags);
  bool TakeSize(const char* aErrorText);

  int TheDescriptor;
  bool TheChangedFlag;

private:
  // Writes the gathered bytes; false when the file refused them. Refused
  // bytes stay readable through this object, as every write of it.
  bool WritePending();
  bool Overlaps(long aAddress, int aLength) const;
  // Reads from the file itself; the count of bytes read.
  size_t ReadFile(long aAddress, void* aData, size_t aLength);
  // Leaves the bytes a window gains as they are: the read fills them, and
  // zeroing the largest window at each move cost as much as copying it.
  template <class T>
  struct Unzeroed : std::allocator<T>
  {
    template <class U>
    struct rebind
    {
      using other = Unzeroed<U>;
    };
    template <class U>
    void construct(U* aPlace)
    {
      ::new (static_cast<void*>(aPlace)) U;
    }
  };
  // A field added here is one more for ToFront to swap.
  struct Window
  {
    std::vector<unsigned char, Unzeroed<unsigned char>> Bytes;
    long Start = 0;
    // What the window read by its own guess; a read of a known length (a
    // record's chain) may have made it longer. A walk onward doubles the
    // guess, so that the bytes after a long record are not read twice over.
    size_t Guess = 0;
    long End() const { return Start + static_cast<long>(Bytes.size()); }
    bool Holds(long aAddress, int aLength) const { return aAddress >= Start && aAddress + aLength <= End(); }
  };
  // Makes aWindow the most recently used, the windows before it one place
  // further back. A window is moved by swapping its fields: its bytes are a
  // block that only changes hands, and a read of a record moves one often.
  void ToFront(Window* aWindow);
  // Refills a window for a read of aLength bytes at aAddress.
  Window* MoveWindow(long aAddress, int aLength);
  // Lays the refused bytes over the aGot bytes read into the window of
  // aSize: the count the window then holds.
  size_t OverlayRefused(Window& aWindow, size_t aGot, size_t aSize) const;
  void ForgetWindows();

  long ThePosition;
  long TheSize;
  bool TheWriteFailedFlag = false;
  int TheReadError = 0;
  OrkOpenModes TheMode;
  OrkDString TheName;
  // Bytes written but not yet handed to the file, from TheWriteStart on.
  std::vector<unsigned char> ThePending;
  long TheWriteStart;
  // The gathered bytes of the write that failed, from TheRefusedStart on:
  // nothing is gathered after it, so there is one such run at most.
  std::vector<unsigned char> TheRefused;
  long TheRefusedStart = 0;
  // File bytes as this object last read or wrote them, the most recently
  // used window first: a walk that goes back and forth between a few parts
  // of the file (a dump's time records, weeks and persons) reads each part
  // once.
  Window TheWindows[4];
};

#endif
