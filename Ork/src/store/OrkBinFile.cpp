#include "OrkBinFile.h"

#include "OrkAssert.h"
#include "OrkDeadline.h"
#include "OrkFiles.h"
#include "OrkHot.h"
#include "OrkMonitor.h"
#include "OrkRegularFile.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Gathered writes go out at this size at the latest.
const size_t ThePendingLimit = 1 << 16;
// A read away from the window takes this much; each read that continues
// past it takes twice as much as the last, up to the largest window. Each of
// the windows may grow to it: a dump of a million records walks four parts
// of the file at once, and windows of a quarter megabyte held half a
// megabyte more at its peak for the same instructions.
const size_t TheSmallestWindow = 4096;
const size_t TheLargestWindow = 1 << 17;
} // namespace

OrkBinFile::OrkBinFile()
  : TheDescriptor(-1), TheChangedFlag(false), ThePosition(0), TheSize(-1), TheMode(Ork_ReadOnly),
    TheWriteStart(0)
{
}

OrkBinFile::~OrkBinFile()
{
  OrkBinFile::Close();
}

bool OrkBinFile::OpenDescriptor(const char* aPath, int aFlags)
{
  Close();
  TheWriteFailedFlag = false;
  TheReadError = 0;
  OrkDString why;
  TheDescriptor = OrkOpenRegularFile(aPath, aFlags, why);
  if (TheDescriptor < 0) {
    // A missing file is the caller's to report, as it may be expected.
    int error = errno;
    if (error != ENOENT)
      OrkError("%s: %s.\n", aPath, static_cast<const char*>(why));
    errno = error;
    return false;
  }
  TheName = aPath;
  ThePosition = 0;
  return true;
}

bool OrkBinFile::TakeSize(const char* aErrorText)
{
  struct stat info;
  if (fstat(TheDescriptor, &info) != 0) {
    OrkOsError(aErrorText);
    Close();
    return false;
  }
  TheSize = static_cast<long>(info.st_size);
  return true;
}

bool OrkBinFile::Open(const char* aPath, OrkOpenModes aMode)
{
  if (!OpenDescriptor(aPath, aMode == Ork_ReadOnly ? O_RDONLY : O_RDWR))
    return false;
  if (!TakeSize(aPath)) {
    OrkError("Cannot stat file: %s\n", aPath);
    return false;
  }
  TheMode = aMode;
  TheChangedFlag = false;
  return true;
}

bool OrkBinFile::OpenOrCreate(const char* aPath)
{
  // Private (the time database holds password hashes), and never through a
  // link that could point the write somewhere else.
  if (!OpenDescriptor(aPath, O_RDWR | O_CREAT) || !TakeSize("Binary file"))
    return false;
  TheMode = Ork_Write;
  TheChangedFlag = true;
  return true;
}

bool OrkBinFile::Create(const char* aPath)
{
  if (!OpenOrCreate(aPath))
    return false;
  // Only a file with contents is cut: ext4 writes out a file cut to nothing
  // when it is closed.
  if (TheSize > 0 && ftruncate(TheDescriptor, 0) != 0) {
    OrkOsError(aPath);
    Close();
    return false;
  }
  TheSize = 0;
  return true;
}

bool OrkBinFile::Exists(const char* aPath)
{
  return access(aPath, F_OK) == 0;
}

bool OrkBinFile::Close()
{
  bool result = true;
  if (TheDescriptor >= 0) {
    result = WritePending();
    result = close(TheDescriptor) == 0 && result;
  }
  TheDescriptor = -1;
  ThePending.clear();
  TheRefused.clear();
  ForgetWindows();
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
  ThePending.clear();
  return Close();
}

bool OrkBinFile::Remove()
{
  if (TheDescriptor < 0)
    return false;
  OrkDString name(TheName);
  Close();
  return OrkRemoveFile(name);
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
  return TheDescriptor >= 0;
}

bool OrkBinFile::WritePending()
{
  if (TheWriteFailedFlag) {
    ThePending.clear();
    return false;
  }
  if (!OrkWriteAllAt(TheDescriptor, ThePending.data(), ThePending.size(), TheWriteStart)) {
    OrkOsError("Write failed");
    TheRefused.swap(ThePending);
    TheRefusedStart = TheWriteStart;
    ThePending.clear();
    TheWriteFailedFlag = true;
    return false;
  }
  ThePending.clear();
  return true;
}

bool OrkBinFile::Overlaps(long aAddress, int aLength) const
{
  return !ThePending.empty() && aAddress < TheWriteStart + static_cast<long>(ThePending.size()) &&
         TheWriteStart < aAddress + aLength;
}

// A write that continues the gathered bytes or falls inside them joins them;
// any other sends them out first.
bool OrkBinFile::Put(long aAddress, const void* aData, int aLength)
{
  OrkAssertExp(TheDescriptor >= 0 && TheMode != Ork_ReadOnly);
  if (TheWriteFailedFlag)
    return false;
  TheChangedFlag = true;
  for (Window& window : TheWindows) {
    if (aAddress >= window.End() || window.Start >= aAddress + aLength)
      continue;
    // The window keeps what is now written, so that it never shows old bytes.
    long from = std::max(aAddress, window.Start);
    long to = std::min(aAddress + aLength, window.End());
    memcpy(window.Bytes.data() + (from - window.Start), static_cast<const unsigned char*>(aData) + (from - aAddress),
           to - from);
  }
  long pendingEnd = TheWriteStart + static_cast<long>(ThePending.size());
  const unsigned char* bytes = static_cast<const unsigned char*>(aData);
  if (!ThePending.empty() && aAddress >= TheWriteStart && aAddress + aLength <= pendingEnd) {
    memcpy(ThePending.data() + (aAddress - TheWriteStart), bytes, aLength);
  } else {
    if (ThePending.empty() || aAddress != pendingEnd || ThePending.size() + aLength > ThePendingLimit) {
      if (!WritePending()) {
        ThePosition = -1;
        return false;
      }
      TheWriteStart = aAddress;
    }
    ThePending.insert(ThePending.end(), bytes, bytes + aLength);
  }
  ThePosition = aAddress + aLength;
  if (ThePosition > TheSize)
    TheSize = ThePosition;
  return true;
}

size_t OrkBinFile::ReadFile(long aAddress, void* aData, size_t aLength)
{
  size_t done = 0;
  while (done < aLength) {
    ssize_t got = pread(TheDescriptor, static_cast<char*>(aData) + done, aLength - done, aAddress + done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0 && TheReadError == 0)
      TheReadError = errno;
    if (got <= 0)
      break;
    done += static_cast<size_t>(got);
  }
  return done;
}

bool OrkBinFile::LockByte(short aType, long long aAt, long aMostMilliseconds)
{
  if (TheDescriptor < 0)
    return true;
  struct flock lock;
  memset(&lock, 0, sizeof lock);
  lock.l_type = aType;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(aAt);
  lock.l_len = 1;
  int result;
  if (aMostMilliseconds < 0) {
    while ((result = fcntl(TheDescriptor, F_OFD_SETLKW, &lock)) != 0 && errno == EINTR) {
    }
    return result == 0;
  }
  // Tried every few milliseconds up to the bound: a holder that lets go is
  // followed within moments.
  OrkDeadline bound(aMostMilliseconds);
  while ((result = fcntl(TheDescriptor, F_OFD_SETLK, &lock)) != 0) {
    if (errno != EAGAIN && errno != EACCES && errno != EINTR)
      return false;
    if (bound.HasPassed()) {
      errno = EAGAIN;
      return false;
    }
    timespec pause = {0, 10 * 1000000L};
    nanosleep(&pause, nullptr);
  }
  return true;
}

bool OrkBinFile::GetFresh(long aAddress, void* aData, int aLength)
{
  return TheDescriptor >= 0 && ReadFile(aAddress, aData, static_cast<size_t>(aLength)) == static_cast<size_t>(aLength);
}

void OrkBinFile::Reread()
{
  ForgetWindows();
  struct stat info;
  if (TheDescriptor >= 0 && fstat(TheDescriptor, &info) == 0)
    TheSize = static_cast<long>(info.st_size);
}

OrkDString OrkBinFile::ReadErrorText() const
{
  OrkDString text;
  text.Format("%s cannot be read: %s", static_cast<const char*>(TheName),
              TheReadError == ShortRead ? "it ends before its size" : strerror(TheReadError));
  return text;
}

void OrkBinFile::ForgetWindows()
{
  for (Window& window : TheWindows)
    window.Bytes.clear();
}

// Reads that go on where a window ends (a walk through records written one
// after another) get a larger window each time; any other read takes the
// window used least recently and starts small.
ORK_HOT void OrkBinFile::ToFront(Window* aWindow)
{
  for (; aWindow != std::begin(TheWindows); aWindow--) {
    Window& before = aWindow[-1];
    aWindow->Bytes.swap(before.Bytes);
    std::swap(aWindow->Start, before.Start);
    std::swap(aWindow->Guess, before.Guess);
  }
}

OrkBinFile::Window* OrkBinFile::MoveWindow(long aAddress, int aLength)
{
  auto onward = [aAddress](const Window& aWindow) {
    return !aWindow.Bytes.empty() && aAddress >= aWindow.Start &&
           aAddress <= aWindow.End() + static_cast<long>(aWindow.Bytes.size());
  };
  auto begin = std::begin(TheWindows), end = std::end(TheWindows);
  auto found = std::find_if(begin, end, onward);
  bool onwards = found != end;
  // The window that goes on, else the one used least recently, becomes the
  // most recent one.
  ToFront(onwards ? found : end - 1);
  Window& window = TheWindows[0];
  window.Guess = onwards ? std::min(2 * window.Guess, TheLargestWindow) : TheSmallestWindow;
  size_t size = std::max(window.Guess, static_cast<size_t>(aLength));
  if (TheSize >= 0 && aAddress + static_cast<long>(size) > TheSize)
    size = static_cast<size_t>(std::max(TheSize - aAddress, static_cast<long>(aLength)));
  // A window must not take old bytes of a gathered write: they go out
  // first, or are laid over it when the file refuses them.
  if (Overlaps(aAddress, static_cast<int>(size)))
    WritePending();
  // Made once at the largest size: a window that moved often would otherwise
  // free and take large blocks, which makes the allocator sort all its free
  // small ones each time.
  if (window.Bytes.capacity() < TheLargestWindow)
    window.Bytes.reserve(std::max(size, TheLargestWindow));
  window.Bytes.resize(size);
  window.Start = aAddress;
  // The file may end before its size: blocks given out at its end are
  // written later, some of them before others.
  window.Bytes.resize(OverlayRefused(window, ReadFile(aAddress, window.Bytes.data(), size), size));
  if (window.Holds(aAddress, aLength))
    return &window;
  window.Bytes.clear();
  // Bytes the file has by its size came back short of it.
  if (TheReadError == 0 && TheSize >= 0 && aAddress + aLength <= TheSize)
    TheReadError = ShortRead;
  return nullptr;
}

size_t OrkBinFile::OverlayRefused(Window& aWindow, size_t aGot, size_t aSize) const
{
  long from = std::max(aWindow.Start, TheRefusedStart);
  long to = std::min(aWindow.Start + static_cast<long>(aSize), TheRefusedStart + static_cast<long>(TheRefused.size()));
  if (from >= to)
    return aGot;
  size_t end = static_cast<size_t>(to - aWindow.Start);
  // The file ends before them when they were to extend it.
  if (aGot < end)
    memset(aWindow.Bytes.data() + aGot, 0, end - aGot);
  memcpy(aWindow.Bytes.data() + (from - aWindow.Start), TheRefused.data() + (from - TheRefusedStart), to - from);
  return std::max(aGot, end);
}

bool OrkBinFile::Get(long aAddress, void* aData, int aLength)
{
  // The file's own bytes, also for a file in memory that reads itself in.
  const unsigned char* bytes = OrkBinFile::View(aAddress, aLength);
  if (bytes != nullptr)
    memcpy(aData, bytes, aLength);
  return bytes != nullptr;
}

ORK_HOT const unsigned char* OrkBinFile::View(long aAddress, int aLength)
{
  OrkAssertExp(TheDescriptor >= 0);
  if (Overlaps(aAddress, aLength))
    WritePending();
  auto begin = std::begin(TheWindows), end = std::end(TheWindows);
  auto holding = std::find_if(begin, end, [&](const Window& aWindow) { return aWindow.Holds(aAddress, aLength); });
  if (holding != end)
    ToFront(holding);
  Window* window = holding != end ? &TheWindows[0] : MoveWindow(aAddress, aLength);
  ThePosition = window != nullptr ? aAddress + aLength : -1;
  return window != nullptr ? window->Bytes.data() + (aAddress - window->Start) : nullptr;
}

bool OrkBinFile::Truncate(long aLength)
{
  OrkAssertExp(TheDescriptor >= 0 && TheMode != Ork_ReadOnly);
  ThePosition = -1;
  ForgetWindows();
  if (!WritePending())
    return false;
  if (ftruncate(TheDescriptor, aLength) != 0) {
    OrkOsError("Truncate failed");
    return false;
  }
  TheSize = aLength;
  TheChangedFlag = true;
  return true;
}

bool OrkBinFile::CutBack(long aLength)
{
  OrkAssertExp(TheDescriptor >= 0 && TheMode != Ork_ReadOnly);
  if (TheSize <= aLength)
    return true;
  ThePosition = -1;
  ForgetWindows();
  ThePending.clear();
  TheRefused.resize(static_cast<size_t>(std::clamp(aLength - TheRefusedStart, 0L, static_cast<long>(TheRefused.size()))));
  if (ftruncate(TheDescriptor, aLength) != 0) {
    OrkOsError("Truncate failed");
    return false;
  }
  TheSize = std::min(TheSize, aLength);
  return true;
}

void OrkBinFile::Flush()
{
  OrkAssertExp(TheDescriptor >= 0);
  WritePending();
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
  OrkAssertExp(TheDescriptor >= 0);
  unsigned char c;
  if (ThePosition < 0 || !Get(ThePosition, &c, 1)) {
    aChar = 0;
    ThePosition = -1;
    return false;
  }
  aChar = static_cast<signed char>(c);
  return true;
}

bool OrkBinFile::Seek(long& aAddress)
{
  OrkAssertExp(TheDescriptor >= 0);
  ThePosition = aAddress >= 0 ? aAddress : -1;
  return aAddress >= 0;
}

long OrkBinFile::Position()
{
  return ThePosition;
}

bool OrkBinFile::Sync()
{
  if (TheDescriptor < 0)
    return false;
  TheWriteFailedFlag = !WritePending();
  if (!TheWriteFailedFlag && fdatasync(TheDescriptor) != 0) {
    OrkOsError("Sync failed");
    TheWriteFailedFlag = true;
  }
  return !TheWriteFailedFlag;
}

OrkDString OrkBinFile::DirectoryOf(const char* aPath)
{
  const char* slash = strrchr(aPath, '/');
  OrkDString directory;
  if (!slash)
    directory = ".";
  else if (slash == aPath)
    directory = "/";
  else
    directory.AppendBytes(aPath, static_cast<int>(slash - aPath));
  return directory;
}

OrkDString OrkBinFile::RealPath(const char* aPath)
{
  char* resolved = realpath(aPath, nullptr);
  if (resolved == nullptr) {
    // The file is not there (yet): its directory leads to where it will be.
    resolved = realpath(DirectoryOf(aPath), nullptr);
    if (resolved == nullptr)
      return aPath;
    const char* slash = strrchr(aPath, '/');
    OrkDString real;
    real.Format("%s/%s", strcmp(resolved, "/") == 0 ? "" : resolved, slash ? slash + 1 : aPath);
    free(resolved);
    return real;
  }
  OrkDString real = resolved;
  free(resolved);
  return real;
}

bool OrkBinFile::SyncDirectory(const char* aPath)
{
  OrkDString directory = DirectoryOf(aPath);
  int descriptor = OrkOpenFolder(directory);
  if (descriptor < 0) {
    OrkOsError(directory);
    return false;
  }
  // A file system that cannot sync a directory (EINVAL, ENOTSUP) keeps its
  // names as well as it can: that is no failure of this program's.
  bool synced = fsync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP;
  if (!synced)
    OrkOsError(directory);
  close(descriptor);
  return synced;
}
