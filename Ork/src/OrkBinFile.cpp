/*
 * Reads and writes a file at given addresses through one stdio stream, remembering the stream
 * position and the file size itself. Open and Create both go through OpenStream and then TakeSize;
 * Put and Get first call the private Position, which skips needless seeks. A remembered position
 * of -1 means unknown and makes the next access at a real address seek.
 */
#include "OrkBinFile.h"

#include "OrkAssert.h"
#include "OrkMonitor.h"

#include <cstring>
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

OrkBinFile::OrkBinFile()
  : TheStream(nullptr), TheChangedFlag(false), ThePosition(0), TheSize(-1), TheMode(Ork_ReadOnly),
    TheLastWasWrite(false)
{
}

OrkBinFile::~OrkBinFile()
{
  OrkBinFile::Close();
}

bool OrkBinFile::OpenStream(const char* aPath, int aFlags, const char* aStreamMode)
{
  Close();
  int descriptor = open(aPath, aFlags | O_CLOEXEC, 0600);
  if (descriptor < 0)
    return false;
  TheStream = fdopen(descriptor, aStreamMode);
  // No stream owns the descriptor yet, so it must be closed by hand; later fclose closes it.
  if (!TheStream) {
    close(descriptor);
    return false;
  }
  TheName = aPath;
  ThePosition = 0;
  TheLastWasWrite = false;
  return true;
}

// Asks the system for the size once per opening. Put and Truncate keep it current afterwards, so
// Size also counts bytes still in the stream's buffer.
bool OrkBinFile::TakeSize(const char* aErrorText)
{
  struct stat info;
  if (fstat(fileno(TheStream), &info) != 0) {
    OrkOsError(aErrorText);
    Close();
    return false;
  }
  TheSize = static_cast<long>(info.st_size);
  return true;
}

bool OrkBinFile::Open(const char* aPath, OrkOpenModes aMode)
{
  bool readOnly = aMode == Ork_ReadOnly;
  if (!OpenStream(aPath, readOnly ? O_RDONLY : O_RDWR, readOnly ? "rb" : "r+b"))
    return false;
  if (!TakeSize(aPath)) {
    OrkError("Cannot stat file: %s\n", aPath);
    return false;
  }
  TheMode = aMode;
  TheChangedFlag = false;
  return true;
}

bool OrkBinFile::Create(const char* aPath)
{
  // Private (the time database holds password hashes), and never through a
  // link that could point the write somewhere else.
  if (!OpenStream(aPath, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW, "w+b"))
    return false;
  if (!TakeSize("Binary file"))
    return false;
  TheMode = Ork_Write;
  TheChangedFlag = true;
  return true;
}

bool OrkBinFile::Exists(const char* aPath)
{
  return access(aPath, F_OK) == 0;
}

bool OrkBinFile::Close()
{
  bool result = true;
  // fclose writes out what is still buffered and can fail there; the members are reset either way.
  if (TheStream)
    result = fclose(TheStream) == 0;
  TheStream = nullptr;
  TheSize = -1;
  TheName = "";
  return result;
}

bool OrkBinFile::Abort()
{
  return Close();
}

bool OrkBinFile::Discard()
{
  if (TheStream)
    __fpurge(TheStream);
  return Close();
}

bool OrkBinFile::Remove()
{
  if (!TheStream)
    return false;
  // Close empties TheName, so the path is copied before it.
  OrkDString name(TheName);
  Close();
  return unlink(name) == 0;
}

bool OrkBinFile::IsReadOnly()
{
  return TheMode == Ork_ReadOnly;
}

void OrkBinFile::FileName(OrkDString& aName)
{
  aName = TheName;
}

bool OrkBinFile::IsOpen()
{
  return TheStream != nullptr;
}

// Seeks only when needed: the stream is already there and reads and writes
// do not alternate (standard I/O needs a seek between the two).
bool OrkBinFile::Position(long aAddress, bool aWriting)
{
  // After a Put of 2 bytes at 0 the position is 2: a Put at 2 goes on without a seek, a Get at 2
  // seeks because the direction changed.
  if (aAddress == ThePosition && aWriting == TheLastWasWrite)
    return true;
  TheLastWasWrite = aWriting;
  if (fseek(TheStream, aAddress, SEEK_SET) == 0) {
    ThePosition = aAddress;
    return true;
  }
  OrkError("Seek failed (whence %d, offset %ld, address %ld, position %ld)\n", SEEK_SET, aAddress, aAddress,
           ThePosition);
  ThePosition = -1;
  return false;
}

bool OrkBinFile::Put(long aAddress, const void* aData, int aLength)
{
  OrkAssertExp(TheStream && TheMode != Ork_ReadOnly);
  if (!Position(aAddress, true))
    return false;
  TheChangedFlag = true;
  bool written = fwrite(aData, 1, aLength, TheStream) == static_cast<size_t>(aLength);
  // After a short write the stream's place is uncertain, so it is forgotten.
  ThePosition = written ? aAddress + aLength : -1;
  // With a size of 100, 10 bytes at 95 make it 105, while 10 bytes at 20 leave it.
  if (written && aAddress + aLength > TheSize)
    TheSize = aAddress + aLength;
  return written;
}

bool OrkBinFile::Get(long aAddress, void* aData, int aLength)
{
  OrkAssertExp(TheStream != nullptr);
  if (!Position(aAddress, false))
    return false;
  bool complete = fread(aData, 1, aLength, TheStream) == static_cast<size_t>(aLength);
  ThePosition = complete ? aAddress + aLength : -1;
  return complete;
}

bool OrkBinFile::Truncate(long aLength)
{
  OrkAssertExp(TheStream && TheMode != Ork_ReadOnly);
  // Buffered bytes go out before the cut; written later, they could lengthen the file again.
  fflush(TheStream);
  ThePosition = -1;
  if (ftruncate(fileno(TheStream), aLength) != 0)
    return false;
  TheSize = aLength;
  TheChangedFlag = true;
  return true;
}

void OrkBinFile::Flush()
{
  OrkAssertExp(TheStream != nullptr);
  fflush(TheStream);
}

long OrkBinFile::Size()
{
  return TheSize;
}

bool OrkBinFile::IsChanged()
{
  return TheChangedFlag;
}

bool OrkBinFile::GetChar(int& aChar)
{
  OrkAssertExp(TheStream != nullptr);
  if (!Position(ThePosition, false))
    return false;
  int c = fgetc(TheStream);
  if (c == EOF) {
    aChar = 0;
    ThePosition = -1;
    return false;
  }
  // The end was tested on the int, so byte 0xFF is not taken for EOF; it arrives here as 255 and
  // is returned as -1.
  aChar = static_cast<signed char>(c);
  ThePosition++;
  return true;
}

bool OrkBinFile::Seek(long& aAddress)
{
  OrkAssertExp(TheStream != nullptr);
  // Forgetting the position forces a real fseek even when the stream is already there.
  ThePosition = -1;
  return Position(aAddress, TheLastWasWrite);
}

long OrkBinFile::Position()
{
  return ThePosition;
}

bool OrkBinFile::Sync()
{
  if (!TheStream)
    return false;
  // The order matters: fflush hands the stream's buffer to the system, and only then can fdatasync
  // bring those bytes to the disk.
  return fflush(TheStream) == 0 && fdatasync(fileno(TheStream)) == 0;
}

bool OrkBinFile::SyncDirectory(const char* aPath)
{
  // "db/x" syncs "db", "/x" syncs "/", and a bare "x" syncs the current directory.
  const char* slash = strrchr(aPath, '/');
  OrkDString directory;
  if (!slash)
    directory = ".";
  else if (slash == aPath)
    directory = "/";
  else
    directory.AppendBytes(aPath, static_cast<int>(slash - aPath));
  int descriptor = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return false;
  bool synced = fsync(descriptor) == 0;
  close(descriptor);
  return synced;
}
