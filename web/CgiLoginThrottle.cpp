#include "CgiLoginThrottle.h"

#include "CgiDataFile.h"
#include "CgiLoginToken.h"
#include "TykUtil.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
OrkDString TheProblem;

const char* const TheRecordFile = "zemtra_login.failures";
const char* const TheLockFile = "zemtra_login.lock";
const int TheRecordSize = 128;
const int TheDigestSize = 64;
const off_t TheBucketBytes = off_t(TheRecordSize) * CgiLoginThrottle::TheBucketSize;
// The waiting places of the addresses follow the shared ones in the lock
// file, TheAddressPlaces bytes for each group of addresses.
const int TheAddressGroups = 4096;

struct Record
{
  std::string TheDigest;
  int TheFailures;
  long TheFirst;
};

std::string Check(const std::string& aText)
{
  struct sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, aText.size(), reinterpret_cast<const uint8_t*>(aText.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
  char hex[9];
  snprintf(hex, sizeof hex, "%02x%02x%02x%02x", digest[0], digest[1], digest[2], digest[3]);
  return hex;
}

// "<digest> <failures> <first> <check>", blank-padded, with a line end last.
std::string Text(const Record& aRecord)
{
  std::string text =
    aRecord.TheDigest + " " + std::to_string(aRecord.TheFailures) + " " + std::to_string(aRecord.TheFirst);
  text += " " + Check(text);
  text.resize(TheRecordSize - 1, ' ');
  return text + "\n";
}

// A record as Text writes it; anything else (never written, torn,
// damaged) is a free one, with no digest.
Record Parse(const char* aBytes)
{
  std::string text(aBytes, TheRecordSize);
  char digest[TheDigestSize + 1];
  Record record{"", 0, 0};
  if (sscanf(text.c_str(), "%64s %d %ld", digest, &record.TheFailures, &record.TheFirst) != 3)
    return Record{"", 0, 0};
  record.TheDigest = digest;
  if (record.TheDigest.size() != size_t(TheDigestSize) || Text(record) != text)
    return Record{"", 0, 0};
  return record;
}

bool Refuse(const char* aName, const char* aWhat)
{
  OrkDString path;
  TykDataFileName(aName, path);
  TheProblem.Format("The login record %s %s.", static_cast<const char*>(path), aWhat);
  return false;
}

// A private regular file of ours, opened once (made when missing); -1 when
// it cannot be used, and TheProblem says why.
int OpenPrivate(const char* aName)
{
  OrkDString path, problem;
  TykDataFileName(aName, path);
  int fd = CgiOpenDataFile(path, O_RDWR | O_CREAT, problem);
  if (fd < 0)
    Refuse(aName, problem);
  return fd;
}

int RecordFile()
{
  static int fd = OpenPrivate(TheRecordFile);
  return fd;
}

int LockFile()
{
  static int fd = OpenPrivate(TheLockFile);
  return fd;
}

// Open-file-description locks of bytes: the kernel lets go of them when the
// process ends, however it ends.
bool LockBytes(int aFd, short aType, off_t aStart, off_t aLength, bool aWait)
{
  struct flock lock = {};
  lock.l_type = aType;
  lock.l_whence = SEEK_SET;
  lock.l_start = aStart;
  lock.l_len = aLength;
  while (fcntl(aFd, aWait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0)
    if (errno != EINTR)
      return false;
  return true;
}

// The keyed digest of what a record counts; false when the key is unusable.
bool Digest(const std::string& aWhat, std::string& aHex)
{
  OrkDString problem;
  if (CgiLoginToken::Digest(aWhat, aHex))
    return true;
  CgiLoginToken::KeyIsUsable(problem);
  TheProblem = problem;
  return false;
}

int BucketOf(const std::string& aDigest)
{
  return int(strtoul(aDigest.substr(0, 6).c_str(), nullptr, 16) % CgiLoginThrottle::TheBucketCount);
}

bool Expired(const Record& aRecord, long aNow)
{
  // A record of the future (the clock was set back) is over too.
  return aRecord.TheFirst > aNow || aNow - aRecord.TheFirst >= CgiLoginThrottle::TheWindow;
}

// The records of some digests, their buckets locked (in ascending order, so
// that two requests never wait for each other) while they are read and
// written: requests whose buckets differ do not wait at all.
class LockedRecords
{
public:
  LockedRecords(const std::vector<std::string>& aDigests, long aNow) : TheFd(RecordFile()), TheNow(aNow)
  {
    if (TheFd < 0)
      return;
    for (const std::string& digest : aDigests)
      TheBuckets.push_back(BucketOf(digest));
    std::sort(TheBuckets.begin(), TheBuckets.end());
    TheBuckets.erase(std::unique(TheBuckets.begin(), TheBuckets.end()), TheBuckets.end());
    for (size_t i = 0; i < TheBuckets.size(); i++) {
      if (!LockBytes(TheFd, F_WRLCK, TheBuckets[i] * TheBucketBytes, TheBucketBytes, true)) {
        TheBuckets.resize(i);
        Refuse(TheRecordFile, "cannot be locked");
        return;
      }
    }
    TheUsableFlag = ReadAll() && FindAll(aDigests);
  }
  ~LockedRecords()
  {
    for (int bucket : TheBuckets)
      LockBytes(TheFd, F_UNLCK, bucket * TheBucketBytes, TheBucketBytes, false);
  }
  LockedRecords(const LockedRecords&) = delete;
  LockedRecords& operator=(const LockedRecords&) = delete;

  bool IsUsable() const { return TheUsableFlag; }
  // The record of the n-th digest; a fresh one when it had none or its
  // window is over.
  Record& operator[](size_t aDigest) { return TheLines[TheFound[aDigest]]; }

  bool Write(size_t aDigest)
  {
    int line = TheFound[aDigest];
    std::string text = Text(TheLines[line]);
    return pwrite(TheFd, text.data(), text.size(), Offset(line)) == ssize_t(text.size()) ||
           Refuse(TheRecordFile, "cannot be written");
  }

private:
  off_t Offset(int aLine) const
  {
    return TheBuckets[aLine / CgiLoginThrottle::TheBucketSize] * TheBucketBytes + off_t(aLine % CgiLoginThrottle::TheBucketSize) * TheRecordSize;
  }

  bool ReadAll()
  {
    std::vector<char> bytes(TheBucketBytes);
    for (size_t i = 0; i < TheBuckets.size(); i++) {
      ssize_t got = pread(TheFd, bytes.data(), bytes.size(), TheBuckets[i] * TheBucketBytes);
      if (got < 0)
        return Refuse(TheRecordFile, "cannot be read");
      // Past the end of the file, lines were never written.
      std::fill(bytes.begin() + got, bytes.end(), '\0');
      for (int line = 0; line < CgiLoginThrottle::TheBucketSize; line++)
        TheLines.push_back(Parse(bytes.data() + line * TheRecordSize));
    }
    return true;
  }

  bool FindAll(const std::vector<std::string>& aDigests)
  {
    for (const std::string& digest : aDigests) {
      int line = Find(digest);
      if (Expired(TheLines[line], TheNow))
        TheLines[line] = Record{digest, 0, TheNow};
      TheFound.push_back(line);
    }
    return true;
  }

  // The line of the digest in its bucket; else the one given up for it: a
  // free or expired line, else the one whose first failure is oldest (never
  // one found for another digest of this request).
  int Find(const std::string& aDigest)
  {
    int first = int(std::find(TheBuckets.begin(), TheBuckets.end(), BucketOf(aDigest)) - TheBuckets.begin()) *
                CgiLoginThrottle::TheBucketSize;
    int chosen = -1;
    for (int line = first; line < first + CgiLoginThrottle::TheBucketSize; line++) {
      if (TheLines[line].TheDigest == aDigest)
        return line;
      if (std::find(TheFound.begin(), TheFound.end(), line) != TheFound.end())
        continue;
      if (chosen < 0 || Older(TheLines[line], TheLines[chosen]))
        chosen = line;
    }
    TheLines[chosen] = Record{aDigest, 0, TheNow};
    return chosen;
  }

  bool Older(const Record& aLine, const Record& aThan) const
  {
    bool free = aLine.TheDigest.empty() || Expired(aLine, TheNow);
    bool thanFree = aThan.TheDigest.empty() || Expired(aThan, TheNow);
    return free != thanFree ? free : aLine.TheFirst < aThan.TheFirst;
  }

  int TheFd;
  long TheNow;
  bool TheUsableFlag = false;
  std::vector<int> TheBuckets;
  std::vector<Record> TheLines;
  std::vector<int> TheFound;
};

bool Digests(const OrkDString& aLogin, const OrkDString& aAddress, std::string& aName, std::string& aAddressDigest)
{
  std::string address(aAddress);
  return Digest("zemtra-login-name\n" + address + "\n" + std::string(aLogin), aName) &&
         Digest("zemtra-login-address\n" + address, aAddressDigest);
}
} // namespace

const OrkDString& CgiLoginThrottle::Problem()
{
  return TheProblem;
}

CgiLoginThrottle::Verdict CgiLoginThrottle::CountFailure(const OrkDString& aLogin, const OrkDString& aAddress,
                                                         time_t aNow, long& aRetryAfter)
{
  std::string name, address;
  if (!Digests(aLogin, aAddress, name, address))
    return Unusable;
  long now = long(aNow);
  LockedRecords records({name, address}, now);
  if (!records.IsUsable())
    return Unusable;
  Record& byName = records[0];
  Record& byAddress = records[1];
  if (byAddress.TheFailures >= TheAddressFailures) {
    aRetryAfter = byAddress.TheFirst + TheWindow - now;
    return AddressLockedOut;
  }
  if (byName.TheFailures >= TheAllowedFailures) {
    aRetryAfter = byName.TheFirst + TheWindow - now;
    return LockedOut;
  }
  byName.TheFailures++;
  byAddress.TheFailures++;
  return records.Write(0) && records.Write(1) ? Allowed : Unusable;
}

bool CgiLoginThrottle::Clear(const OrkDString& aLogin, const OrkDString& aAddress, time_t aNow)
{
  std::string name, address;
  if (!Digests(aLogin, aAddress, name, address))
    return false;
  LockedRecords records({name, address}, long(aNow));
  if (!records.IsUsable())
    return false;
  bool cleared = records[0].TheFailures == 0 || (records[0] = Record{name, 0, 0}, records.Write(0));
  // The attempt that succeeded was counted for the address as well.
  if (records[1].TheFailures == 0)
    return cleared;
  records[1].TheFailures--;
  return records.Write(1) && cleared;
}

CgiLoginThrottle::Verdict CgiLoginThrottle::TakeWaitingPlace(const OrkDString& aAddress)
{
  std::string address;
  if (!Digest("zemtra-login-address\n" + std::string(aAddress), address))
    return Unusable;
  int fd = LockFile();
  if (fd < 0)
    return Unusable;
  off_t group = TheWaitingLimit + off_t(strtoul(address.substr(0, 6).c_str(), nullptr, 16) % TheAddressGroups) *
                                    TheAddressPlaces;
  for (off_t own = group; own < group + TheAddressPlaces; own++) {
    if (!LockBytes(fd, F_WRLCK, own, 1, false))
      continue;
    for (off_t place = 0; place < TheWaitingLimit; place++)
      if (LockBytes(fd, F_WRLCK, place, 1, false))
        return Allowed;
    LockBytes(fd, F_UNLCK, own, 1, false);
    return NoPlace;
  }
  return NoPlace;
}

void CgiLoginThrottle::LeaveWaitingPlace()
{
  int fd = LockFile();
  if (fd >= 0)
    LockBytes(fd, F_UNLCK, 0, 0, false);
}
