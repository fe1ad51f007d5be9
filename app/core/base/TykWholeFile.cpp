#include "TykWholeFile.h"

#include "OrkDatabase.h"
#include "OrkFiles.h"
#include "QamSaveStream.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>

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

// The new file of the write in progress, removed when a signal that ends
// the program arrives between its making and its taking the target's name
// (the write, its sync and the rename): an interrupted dump leaves no
// partial file behind. Only signals that would end the program by default
// are caught; a program that handles one itself (the windows) keeps its
// handler, and the write goes on.
const int TheEndingSignals[] = {SIGHUP, SIGINT, SIGTERM};
char ThePartialPath[PATH_MAX];
volatile sig_atomic_t TheWriting = 0;

void RemovePartialAndEnd(int aSignal)
{
  if (TheWriting)
    OrkRemoveFile(ThePartialPath);
  signal(aSignal, SIG_DFL);
  raise(aSignal);
}

// Catches the ending signals for one whole write and holds them back until
// the new file's name is known (Track): one arriving while the file is
// made ends the program only once it can be removed.
class PartialFileGuard
{
public:
  PartialFileGuard()
  {
    sigemptyset(&TheHeld);
    for (size_t i = 0; i < std::size(TheEndingSignals); i++) {
      struct sigaction catching = {};
      catching.sa_handler = RemovePartialAndEnd;
      sigemptyset(&catching.sa_mask);
      struct sigaction before = {};
      sigaction(TheEndingSignals[i], nullptr, &before);
      TheCaught[i] = before.sa_handler == SIG_DFL && sigaction(TheEndingSignals[i], &catching, nullptr) == 0;
      if (TheCaught[i])
        sigaddset(&TheHeld, TheEndingSignals[i]);
    }
    sigprocmask(SIG_BLOCK, &TheHeld, &TheMaskBefore);
  }
  // aPath (null for a terminal or a pipe, written in place) is removed by
  // a signal from now on, until the write ends.
  void Track(const char* aPath)
  {
    if (aPath && strlen(aPath) < sizeof ThePartialPath) {
      strcpy(ThePartialPath, aPath);
      TheWriting = 1;
    }
    LetSignalsIn();
  }
  ~PartialFileGuard()
  {
    LetSignalsIn();
    for (size_t i = 0; i < std::size(TheEndingSignals); i++)
      if (TheCaught[i])
        signal(TheEndingSignals[i], SIG_DFL);
    TheWriting = 0;
  }
  PartialFileGuard(const PartialFileGuard&) = delete;
  PartialFileGuard& operator=(const PartialFileGuard&) = delete;

private:
  void LetSignalsIn()
  {
    if (!TheHeldBack)
      return;
    TheHeldBack = false;
    sigprocmask(SIG_SETMASK, &TheMaskBefore, nullptr);
  }

  bool TheCaught[std::size(TheEndingSignals)] = {};
  sigset_t TheHeld;
  sigset_t TheMaskBefore;
  bool TheHeldBack = true;
};

// Readable by its owner only: a dump or an export holds password hashes.
const mode_t TheNewFileMode = 0600;

// Fills aPath, the new file beside the target (synced as it goes, removed
// by a signal that ends the program) or the terminal or pipe the target
// is; aResult says how it went.
bool WriteStream(const char* aPath, const char* aTitle, const std::function<void(QamSaveStream&)>& aWrite,
                 PartialFileGuard& aGuard, Result& aResult)
{
  struct stat info;
  bool inPlace = stat(aPath, &info) == 0 && !S_ISREG(info.st_mode);
  aGuard.Track(inPlace ? nullptr : aPath);
  if (inPlace)
    return (aResult = WriteInto(aPath, aTitle, aWrite, false)) == Result::Written;
  long readFailures = OrkDatabase::ReadFailures();
  aResult = WriteInto(aPath, aTitle, aWrite, true);
  // What a failed read of the database gave is no backup; the read said why.
  if (aResult == Result::Written && OrkDatabase::ReadFailures() != readFailures)
    aResult = Result::NotRead;
  return aResult == Result::Written;
}
} // namespace

// The file is written whole beside its target and renamed in
// (OrkWriteWhole); a terminal or a pipe is written as it is.
TykWholeFileResult TykWriteWhole(const OrkDString& aFileName, const char* aTitle,
                                 const std::function<void(QamSaveStream&)>& aWrite)
{
  if (!OrkDatabase::MayWriteFile(aFileName))
    return Result::Refused;
  Result result = Result::NotOpened;
  OrkDString why;
  PartialFileGuard guard;
  int error = OrkWriteWhole(
      aFileName, TheNewFileMode, OrkWholeFilePlace::Replace, OrkWholeFileRule::PrivateOutput,
      [&](const char* aPath, int) { return WriteStream(aPath, aTitle, aWrite, guard, result); }, why);
  if (error != 0 && result == Result::Written)
    result = Result::NotWritten;
  // A refusal of the output rules (a FIFO nobody reads, another login's
  // file in a shared folder) has said its line, "it is ..." in why: the
  // caller says no second one.
  if (error != 0 && strncmp(why, "it is ", 6) == 0)
    result = Result::RefusedAndSaid;
  errno = error;
  return result;
}
