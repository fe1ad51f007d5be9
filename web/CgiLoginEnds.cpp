#include "CgiLoginEnds.h"

#include "CgiDataFile.h"
#include "CgiLoginToken.h"
#include "TykUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Named: the web library is built as one unit, beside the record of failures.
namespace LoginEnds {
const char* const TheFileName = "zemtra_login.ended";
const int TheLineSize = 64;
const size_t TheDigestSize = 32;
const off_t TheBucketBytes = off_t(TheLineSize) * CgiLoginEnds::TheBucketSize;

struct Line
{
  std::string TheDigest;
  long TheEnded;
};

int EndsFile()
{
  static int fd = [] {
    OrkDString path, problem;
    TykDataFileName(TheFileName, path);
    return CgiOpenDataFile(path, O_RDWR | O_CREAT, problem);
  }();
  return fd;
}

// "<digest> <second> <check>", blank-padded, with a line end last.
std::string Text(const Line& aLine)
{
  std::string text = aLine.TheDigest + " " + std::to_string(aLine.TheEnded), check;
  if (!CgiLoginToken::Digest("zemtra-login-ended-line\n" + text, check))
    return "";
  text += " " + check.substr(0, 8);
  text.resize(TheLineSize - 1, ' ');
  return text + "\n";
}

Line Parse(const char* aBytes)
{
  char digest[TheDigestSize + 1];
  Line line{"", 0};
  std::string text(aBytes, TheLineSize);
  if (sscanf(text.c_str(), "%32[0-9a-f] %ld", digest, &line.TheEnded) != 2)
    return Line{"", 0};
  line.TheDigest = digest;
  return Text(line) == text ? line : Line{"", 0};
}

bool LoginDigest(const OrkDString& aLogin, std::string& aHex)
{
  if (!CgiLoginToken::Digest("zemtra-login-ended\n" + std::string(aLogin), aHex))
    return false;
  aHex.resize(TheDigestSize);
  return true;
}

off_t BucketStart(const std::string& aDigest)
{
  return off_t(strtoul(aDigest.substr(0, 6).c_str(), nullptr, 16) % CgiLoginEnds::TheBucketCount) * TheBucketBytes;
}

std::vector<Line> ReadBucket(int aFd, off_t aStart)
{
  std::vector<char> bytes(TheBucketBytes);
  ssize_t got = pread(aFd, bytes.data(), bytes.size(), aStart);
  std::fill(bytes.begin() + std::max<ssize_t>(got, 0), bytes.end(), '\0');
  std::vector<Line> lines;
  for (int i = 0; i < CgiLoginEnds::TheBucketSize; i++)
    lines.push_back(Parse(bytes.data() + i * TheLineSize));
  return lines;
}

// The whole file, for the moment a line is chosen and written; the kernel
// lets go of it when the process ends.
bool LockFile(int aFd, short aType)
{
  struct flock lock = {};
  lock.l_type = aType;
  lock.l_whence = SEEK_SET;
  while (fcntl(aFd, F_OFD_SETLKW, &lock) != 0)
    if (errno != EINTR)
      return false;
  return true;
}

// The line of the digest, else the one ended longest ago (a free one first).
int LineFor(const std::vector<Line>& aLines, const std::string& aDigest)
{
  int chosen = 0;
  for (int i = 0; i < int(aLines.size()); i++) {
    if (aLines[size_t(i)].TheDigest == aDigest)
      return i;
    if (aLines[size_t(i)].TheEnded < aLines[size_t(chosen)].TheEnded)
      chosen = i;
  }
  return chosen;
}
} // namespace LoginEnds

bool CgiLoginEnds::End(const OrkDString& aLogin, time_t aNow)
{
  using namespace LoginEnds;
  std::string digest;
  int fd = EndsFile();
  if (fd < 0 || !LoginDigest(aLogin, digest) || !LockFile(fd, F_WRLCK))
    return false;
  off_t start = BucketStart(digest);
  int line = LineFor(ReadBucket(fd, start), digest);
  std::string text = Text(Line{digest, long(aNow)});
  bool written = !text.empty() &&
                 pwrite(fd, text.data(), text.size(), start + off_t(line) * TheLineSize) == ssize_t(text.size());
  LockFile(fd, F_UNLCK);
  return written;
}

long CgiLoginEnds::EndedAt(const OrkDString& aLogin)
{
  using namespace LoginEnds;
  std::string digest;
  int fd = EndsFile();
  if (fd < 0 || !LoginDigest(aLogin, digest))
    return 0;
  for (const Line& line : ReadBucket(fd, BucketStart(digest)))
    if (line.TheDigest == digest)
      return line.TheEnded;
  return 0;
}
