#include "TykWholeFile.h"

#include "OrkBinFile.h"
#include "OrkDatabase.h"
#include "OrkOutputFile.h"
#include "QamSaveStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {
using Result = TykWholeFileResult;

// A file that is synced once whole (aSynced) goes to the disk as it is written.
Result WriteInto(const char* aPath, const char* aTitle, const std::function<void(QamSaveStream&)>& aWrite,
                 bool aSynced)
{
  QamSaveStream stream;
  if (!stream.Open(aPath, aTitle))
    return Result::NotOpened;
  if (aSynced)
    stream.SetWriteBehind();
  aWrite(stream);
  return stream.Close() ? Result::Written : Result::NotWritten;
}

// A link is followed: the dump replaces the file it names, not the link.
OrkDString Resolved(const OrkDString& aFileName)
{
  char* resolved = realpath(aFileName, nullptr);
  OrkDString target = resolved ? resolved : static_cast<const char*>(aFileName);
  free(resolved);
  return target;
}

// The new file of the write in progress, removed when a signal that ends
// the program arrives during the write: an interrupted dump leaves no
// partial file behind. Only signals that would end the program by default
// are caught; a program that handles one itself (the windows) keeps its
// handler, and the write goes on.
const int TheEndingSignals[] = {SIGHUP, SIGINT, SIGTERM};
char ThePartialPath[PATH_MAX];
volatile sig_atomic_t TheWriting = 0;

void RemovePartialAndEnd(int aSignal)
{
  if (TheWriting)
    unlink(ThePartialPath);
  signal(aSignal, SIG_DFL);
  raise(aSignal);
}

class PartialFileGuard
{
public:
  explicit PartialFileGuard(const char* aPath)
  {
    if (strlen(aPath) >= sizeof ThePartialPath)
      return;
    strcpy(ThePartialPath, aPath);
    TheWriting = 1;
    for (size_t i = 0; i < std::size(TheEndingSignals); i++) {
      struct sigaction catching = {};
      catching.sa_handler = RemovePartialAndEnd;
      sigemptyset(&catching.sa_mask);
      struct sigaction before = {};
      sigaction(TheEndingSignals[i], nullptr, &before);
      TheCaught[i] = before.sa_handler == SIG_DFL && sigaction(TheEndingSignals[i], &catching, nullptr) == 0;
    }
  }
  ~PartialFileGuard()
  {
    for (size_t i = 0; i < std::size(TheEndingSignals); i++)
      if (TheCaught[i])
        signal(TheEndingSignals[i], SIG_DFL);
    TheWriting = 0;
  }
  PartialFileGuard(const PartialFileGuard&) = delete;
  PartialFileGuard& operator=(const PartialFileGuard&) = delete;

private:
  bool TheCaught[std::size(TheEndingSignals)] = {};
};

// A new file beside the target (mkstemp makes it 0600) takes its place
// once it is whole and on the disk. A failure leaves errno telling why.
Result ReplaceWhole(const OrkDString& aTarget, const char* aTitle,
                    const std::function<void(QamSaveStream&)>& aWrite)
{
  OrkDString partial;
  partial.Format("%s.partial.XXXXXX", static_cast<const char*>(aTarget));
  std::vector<char> path(partial.Length() + 1);
  memcpy(path.data(), static_cast<const char*>(partial), path.size());
  int descriptor = mkstemp(path.data());
  if (descriptor < 0)
    return Result::NotOpened;
  PartialFileGuard guard(path.data());
  long readFailures = OrkDatabase::ReadFailures();
  Result result = WriteInto(path.data(), aTitle, aWrite, true);
  // What a failed read of the database gave is no backup; the read said why.
  if (result == Result::Written && OrkDatabase::ReadFailures() != readFailures) {
    close(descriptor);
    unlink(path.data());
    return Result::NotRead;
  }
  bool kept = result == Result::Written && fsync(descriptor) == 0;
  kept = close(descriptor) == 0 && kept && rename(path.data(), aTarget) == 0;
  if (!kept) {
    int error = errno;
    unlink(path.data());
    errno = error;
    return result == Result::NotOpened ? Result::NotOpened : Result::NotWritten;
  }
  OrkBinFile::SyncDirectory(aTarget);
  return Result::Written;
}
} // namespace

TykWholeFileResult TykWriteWhole(const OrkDString& aFileName, const char* aTitle,
                                 const std::function<void(QamSaveStream&)>& aWrite)
{
  if (!OrkDatabase::MayWriteFile(aFileName))
    return Result::Refused;
  // A link is followed only when it may be written through, and then what
  // it names must be allowed as well.
  if (!OrkOutputAllowed(aFileName))
    return Result::NotOpened;
  OrkDString target = Resolved(aFileName);
  if (target != aFileName && !OrkOutputAllowed(target))
    return Result::NotOpened;
  struct stat info;
  // Only a file can be replaced: a terminal or a pipe is written as it is.
  bool inPlace = stat(target, &info) == 0 && !S_ISREG(info.st_mode);
  return inPlace ? WriteInto(target, aTitle, aWrite, false) : ReplaceWhole(target, aTitle, aWrite);
}
