#include "TykWholeFile.h"

#include "OrkBinFile.h"
#include "OrkDatabase.h"
#include "QamSaveStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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

// A new file beside the target (mkstemp makes it 0600) takes its place
// once it is whole and on the disk.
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
  Result result = WriteInto(path.data(), aTitle, aWrite, true);
  bool kept = result == Result::Written && fsync(descriptor) == 0;
  kept = close(descriptor) == 0 && kept && rename(path.data(), aTarget) == 0;
  if (!kept) {
    unlink(path.data());
    return result == Result::NotOpened ? Result::NotOpened : Result::NotWritten;
  }
  OrkBinFile::SyncDirectory(aTarget);
  return Result::Written;
}
} // namespace

TykWholeFileResult TykWriteWhole(const OrkDString& aFileName, const char* aTitle,
                                 const std::function<void(QamSaveStream&)>& aWrite)
{
  if (OrkDatabase::RefuseOwnFile(aFileName))
    return Result::Refused;
  OrkDString target = Resolved(aFileName);
  struct stat info;
  // Only a file can be replaced: a terminal or a pipe is written as it is.
  bool inPlace = stat(target, &info) == 0 && !S_ISREG(info.st_mode);
  return inPlace ? WriteInto(target, aTitle, aWrite, false) : ReplaceWhole(target, aTitle, aWrite);
}
