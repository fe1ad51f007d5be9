/*
 * Holds one path and answers questions about it in two ways. The file queries ask the system anew
 * on each call through access or stat, so nothing is cached and two answers may differ; both calls
 * follow links, so a link whose target is gone counts as missing. The name parts are cut from the
 * text alone, without touching the disk. Search also changes the stored path, since it puts each
 * candidate there for Exists to test.
 */
#include "OrkFileDescr.h"

#include "OrkDate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {
// Index of the last c in text, or -1.
int LastIndex(const char* text, char c)
{
  const char* found = strrchr(text, c);
  return found ? static_cast<int>(found - text) : -1;
}

// out = text[from, to).
OrkDString& Piece(const OrkDString& text, int from, int to, OrkDString& out)
{
  // Built apart and assigned last, so out may be the same string as text.
  OrkDString piece;
  piece.AppendBytes(static_cast<const char*>(text) + from, to - from);
  out = piece;
  return out;
}
} // namespace

OrkFileDescr::OrkFileDescr()
{
}

OrkFileDescr OrkFileDescr::Of(const char* path)
{
  OrkFileDescr file;
  file.SetFileName(path);
  return file;
}

OrkFileDescr::~OrkFileDescr()
{
}

void OrkFileDescr::SetFileName(const char* path)
{
  TheFileName = path;
}

OrkDString& OrkFileDescr::GetFileName(OrkDString& out) const
{
  out = TheFileName;
  return out;
}

bool OrkFileDescr::IsValid() const
{
  return true;
}

bool OrkFileDescr::Exists() const
{
  return access(TheFileName, F_OK) == 0;
}

bool OrkFileDescr::IsReadable() const
{
  return access(TheFileName, R_OK) == 0;
}

// access checks the rights of the real user id, not the effective one.
bool OrkFileDescr::IsWritable() const
{
  return access(TheFileName, W_OK) == 0;
}

// The whole file type is compared, not single bits: a socket or a block
// device shares bits with regular files and directories.
bool OrkFileDescr::IsFile() const
{
  struct stat status;
  return stat(TheFileName, &status) == 0 && S_ISREG(status.st_mode);
}

bool OrkFileDescr::IsDirectory() const
{
  struct stat status;
  return stat(TheFileName, &status) == 0 && S_ISDIR(status.st_mode);
}

// -1 when stat fails, so 0 means a file that is there but empty.
long OrkFileDescr::Size() const
{
  struct stat status;
  return stat(TheFileName, &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

bool OrkFileDescr::ModificationTime(OrkDate& out) const
{
  struct stat status;
  return stat(TheFileName, &status) == 0 && out.SetTime(static_cast<long>(status.st_mtime));
}

OrkDString& OrkFileDescr::Extension(OrkDString& out) const
{
  // The dot may lie in a folder's name: "a.d/b" has it at 1 and gives "d/b".
  int dot = LastIndex(TheFileName, '.');
  return Piece(TheFileName, dot > 0 ? dot + 1 : 0, dot > 0 ? TheFileName.Length() : 0, out);
}

OrkDString& OrkFileDescr::BaseName(OrkDString& out) const
{
  int slash = LastIndex(TheFileName, '/');
  return Piece(TheFileName, slash > 0 ? slash + 1 : 0, TheFileName.Length(), out);
}

OrkDString& OrkFileDescr::DirName(OrkDString& out) const
{
  int slash = LastIndex(TheFileName, '/');
  return Piece(TheFileName, 0, slash > 0 ? slash : TheFileName.Length(), out);
}

OrkDString& OrkFileDescr::RootName(OrkDString& out) const
{
  OrkDString base;
  BaseName(base);
  // Only the last dot cuts: "x/b.tar.gz" has the base "b.tar.gz", dot 5, and gives "b.tar".
  int dot = LastIndex(base, '.');
  return Piece(base, 0, dot > 0 ? dot : 0, out);
}

// On success the path found stays stored, and a directory of that name counts too.
bool OrkFileDescr::Search(const char* name, const char* dirs)
{
  OrkDString old(TheFileName);
  TheFileName = name;
  if (Exists())
    return true;
  for (const char* start = dirs ? dirs : "";; ) {
    const char* end = strchr(start, ' ');
    if (!end)
      end = start + strlen(start);
    TheFileName = "";
    TheFileName.AppendBytes(start, static_cast<int>(end - start));
    TheFileName += "/";
    TheFileName += name;
    if (Exists())
      return true;
    // Tested before the step, which would otherwise pass the terminator.
    if (*end == '\0')
      break;
    start = end + 1;
  }
  TheFileName = old;
  return false;
}
