#include "WexTMdlTextFile.h"

#include "WexAppManager.h"
#include "WexIdDefs.h"
#include "WexProvider.h"

#include "OrkFileDescr.h"
#include "OrkInStream.h"
#include "OrkTransaction.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WEX_PROVIDER(WexTMdlTextFile)

WexTMdlTextFile::WexTMdlTextFile() : TheReadFromFile(true), TheModified(false) {}

OrkDString& WexTMdlTextFile::GetFileName(OrkDString& aOut) const
{
  aOut = TheFileName;
  return aOut;
}

void WexTMdlTextFile::SetNewFileName(const OrkDString& aFileName)
{
  SetFileName(aFileName);
  TheReadFromFile = false;
}

OrkDString& WexTMdlTextFile::GetText(OrkDString& aOut) const
{
  aOut = TheText;
  return aOut;
}

void WexTMdlTextFile::SetText(const OrkDString& aText)
{
  if (!TheModified && aText != TheText)
    TheModified = true;
  TheText = aText;
}

void WexTMdlTextFile::SetGeneratedText(const OrkDString& aText)
{
  TheText = aText;
  TheOriginal = aText;
  TheModified = false;
}

void WexTMdlTextFile::Revert()
{
  if (!Load())
    TheText = TheOriginal;
  TheModified = false;
}

void WexTMdlTextFile::AppendFormatted(const char* aFormat, ...)
{
  va_list args;
  va_start(args, aFormat);
  TheText.AppendVFormat(aFormat, args);
  va_end(args);
  TheModified = true;
}

bool WexTMdlTextFile::FileExists() const
{
  return OrkFileDescr::Of(TheFileName).Exists();
}

bool WexTMdlTextFile::HasReadAccess() const
{
  return OrkFileDescr::Of(TheFileName).IsReadable() && TheReadFromFile;
}

bool WexTMdlTextFile::HasWriteAccess() const
{
  OrkFileDescr file = OrkFileDescr::Of(TheFileName);
  return !file.Exists() || file.IsWritable();
}

bool WexTMdlTextFile::Load()
{
  // A directory opens like a file but has no lines: loading it would only
  // throw the text away.
  if (!HasReadAccess() || OrkFileDescr::Of(TheFileName).IsDirectory())
    return false;
  OrkInStream in;
  // The text goes only once the file is open: a file that vanished keeps it.
  if (!in.Open(TheFileName))
    return false;
  TheText = "";
  TheModified = false;
  OrkDString line;
  while (in.ReadLine()) {
    in.GetLine(line);
    TheText += line;
    TheText += "\n";
  }
  TheOriginal = TheText;
  return true;
}

void WexTMdlTextFile::FileError(const WexId& aId, WexStatusWexHandle& aStatus)
{
  CreateStatus(aId, aStatus);
  aStatus->SetSeverity(WexSeverity::Error);
  aStatus->AddParameter("FileName", TheFileName);
}

namespace {
// The permissions the file has; a new file (a saved report) is private
// to the user, as dumps and exports are.
mode_t ModeFor(const char* aPath)
{
  struct stat info;
  return stat(aPath, &info) == 0 ? info.st_mode & 07777 : 0600;
}

bool WriteAll(int aDescriptor, const char* aText, size_t aLength)
{
  while (aLength > 0) {
    ssize_t written = write(aDescriptor, aText, aLength);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    aText += written;
    aLength -= static_cast<size_t>(written);
  }
  return true;
}

// Why a write failed: a short write leaves errno clear, the disk is full.
int WriteFailure()
{
  return errno == 0 ? ENOSPC : errno;
}

// A device or a pipe is written as it is: only a regular file can be
// replaced.
bool WriteInPlace(const char* aPath, const char* aText, size_t aLength)
{
  int descriptor = open(aPath, O_WRONLY | O_TRUNC);
  if (descriptor < 0)
    return false;
  bool written = WriteAll(descriptor, aText, aLength);
  return close(descriptor) == 0 && written;
}

// The text goes into a new file beside the old one, which it replaces only
// once it is whole and on the disk: a failed write never leaves the old
// file truncated. A link is followed, so that the file it names is replaced.
// The answer is 0, or the reason (an errno value) it failed for.
int ReplaceFile(const char* aPath, const char* aText, size_t aLength)
{
  char* resolved = realpath(aPath, nullptr);
  std::string target = resolved ? resolved : aPath;
  free(resolved);
  struct stat info;
  errno = 0;
  if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode))
      return EISDIR;
    return WriteInPlace(target.c_str(), aText, aLength) ? 0 : WriteFailure();
  }
  std::string partial = target + ".partial.XXXXXX";
  int descriptor = mkstemp(&partial[0]);
  if (descriptor < 0)
    return errno;
  errno = 0;
  bool kept = fchmod(descriptor, ModeFor(target.c_str())) == 0 && WriteAll(descriptor, aText, aLength) &&
              fsync(descriptor) == 0;
  kept = close(descriptor) == 0 && kept && rename(partial.c_str(), target.c_str()) == 0;
  if (kept)
    return 0;
  int failure = WriteFailure();
  unlink(partial.c_str());
  return failure;
}
} // namespace

bool WexTMdlTextFile::Save(WexStatusWexHandle& aStatus)
{
  int failure = TheFileName.IsEmpty() ? ENOENT : ReplaceFile(TheFileName, TheText, TheText.Length());
  if (failure != 0) {
    FileError(WexIdErrCannotSaveFile, aStatus);
    aStatus->AddParameter("Reason", strerror(failure));
    return false;
  }
  TheModified = false;
  TheOriginal = TheText;
  TheReadFromFile = true;
  NotifyChanged(WexIdAspectTextFile);
  return true;
}

bool WexTMdlTextFile::KeepCopy(OrkDString& aKeptIn, OrkDString& aReason) const
{
  const int MostCopies = 9;
  int failure = TheFileName.IsEmpty() ? ENOENT : EEXIST;
  for (int copy = 1; copy <= MostCopies && failure == EEXIST; copy++) {
    std::string name = std::string(TheFileName) + ".unsaved" + (copy > 1 ? "." + std::to_string(copy) : "");
    int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
      failure = errno;
      continue;
    }
    errno = 0;
    bool kept = WriteAll(descriptor, TheText, TheText.Length()) && fsync(descriptor) == 0;
    kept = close(descriptor) == 0 && kept;
    if (kept) {
      aKeptIn = name.c_str();
      return true;
    }
    failure = errno == EEXIST ? ENOSPC : WriteFailure();
    unlink(name.c_str());
  }
  aReason = strerror(failure);
  return false;
}

void WexTMdlTextFile::AttachDefaultPrinter()
{
  if (!ThePrinter.IsNull() || !WexAppMgr)
    return;
  OrkTransaction transaction(WexGetSetupDatabase());
  WexAppMgr->GetDefaultPrinter(ThePrinter);
  // A printer made now is kept: the handle outlives the transaction.
  if (!transaction.Commit())
    ThePrinter.Release();
}

bool WexTMdlTextFile::HasValidPrinter()
{
  AttachDefaultPrinter();
  if (ThePrinter.IsNull())
    return false;
  OrkTransaction transaction(ThePrinter.Database());
  return ThePrinter->IsValid();
}

bool WexTMdlTextFile::Print(WexStatusWexHandle& aStatus)
{
  AttachDefaultPrinter();
  if (!HasValidPrinter()) {
    CreateStatus(WexIdErrNoValidPrinter, aStatus);
    aStatus->SetSeverity(WexSeverity::Error);
    return false;
  }
  OrkTransaction transaction(ThePrinter.Database());
  ThePrinter->Outcome(ThePrinter->PrintText(TheText), aStatus);
  return false;
}
