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
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {
OrkDString TheProblem;

const char* const TheRecordFile = "zemtra_login.failures";
const char* const TheLockFile = "zemtra_login.lock";
const int TheRecordSize = 1024;
const size_t TheDigestSize = 64;
// A name's count is kept under half its digest: 128 bits never meet by chance.
const size_t TheNameDigestSize = 32;
const off_t TheBucketBytes = off_t(TheRecordSize) * CgiLoginThrottle::TheBucketSize;
// The waiting places of the addresses follow the shared ones in the lock
// file, TheAddressPlaces bytes for each group of addresses; then one byte
// for each group of names. The groups of names bound the attempts checked
// at once from addresses without failures.
const int TheAddressGroups = 4096;
const int TheNameGroups = 64;
const off_t TheNamePlaces = CgiLoginThrottle::TheWaitingLimit + off_t(TheAddressGroups) * CgiLoginThrottle::TheAddressPlaces;
// How long an attempt from an address without failures waits for its
// name's place: about one refused login's answer.
const long TheNamePlaceWait = 2000;

// Failures of one thing (an address, or a name from it) since the first.
struct Count
{
  std::string TheDigest;
  int TheFailures;
  long TheFirst;
};

struct Record
{
  Count TheAddress;
  std::vector<Count> TheNames;
};

bool Expired(const Count& aCount, long aNow)
{
  // A count of the future (the clock was set back) is over too.
  return aCount.TheFirst > aNow || aNow - aCount.TheFirst >= CgiLoginThrottle::TheWindow;
}

long EndOf(const Count& aCount)
{
  return aCount.TheFirst + CgiLoginThrottle::TheWindow;
}

// A record that counts no failure in an open window holds nothing: its
// place is free.
bool IsFree(const Record& aRecord, long aNow)
{
  if (aRecord.TheAddress.TheDigest.empty())
    return true;
  return (aRecord.TheAddress.TheFailures == 0 || Expired(aRecord.TheAddress, aNow)) &&
         std::all_of(aRecord.TheNames.begin(), aRecord.TheNames.end(),
                     [aNow](const Count& aName) { return Expired(aName, aNow); });
}

// When the last window of a record ends.
long FreeAt(const Record& aRecord)
{
  long end = EndOf(aRecord.TheAddress);
  for (const Count& name : aRecord.TheNames)
    end = std::max(end, EndOf(name));
  return end;
}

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

// "<address digest> <failures> <first>", then "<name digest>/<failures>/<first>"
// for each name, then "<check>", blank-padded, with a line end last.
std::string Text(const Record& aRecord)
{
  const Count& address = aRecord.TheAddress;
  std::string text = address.TheDigest + " " + std::to_string(address.TheFailures) + " " + std::to_string(address.TheFirst);
  for (const Count& name : aRecord.TheNames)
    text += " " + name.TheDigest + "/" + std::to_string(name.TheFailures) + "/" + std::to_string(name.TheFirst);
  text += " " + Check(text);
  text.resize(TheRecordSize - 1, ' ');
  return text + "\n";
}

// A record as Text writes it; anything else (never written, torn,
// damaged) is a free one, with no digest.
Record Parse(const char* aBytes)
{
  // Most places of a bucket were never written: nothing to read there.
  if (*aBytes == '\0')
    return Record{{"", 0, 0}, {}};
  std::string text(aBytes, TheRecordSize);
  std::istringstream words(text.substr(0, text.find_first_of('\0')));
  Record record{{"", 0, 0}, {}};
  std::string word;
  if (!(words >> record.TheAddress.TheDigest >> record.TheAddress.TheFailures >> record.TheAddress.TheFirst))
    return Record{{"", 0, 0}, {}};
  while (words >> word && word.find('/') != std::string::npos) {
    Count name{"", 0, 0};
    char digest[TheNameDigestSize + 1];
    if (sscanf(word.c_str(), "%32[0-9a-f]/%d/%ld", digest, &name.TheFailures, &name.TheFirst) != 3)
      return Record{{"", 0, 0}, {}};
    name.TheDigest = digest;
    record.TheNames.push_back(name);
  }
  if (record.TheAddress.TheDigest.size() != TheDigestSize || Text(record) != text)
    return Record{{"", 0, 0}, {}};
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

// The keyed digest of what a count counts; false when the key is unusable.
bool Digest(const std::string& aWhat, std::string& aHex)
{
  OrkDString problem;
  if (CgiLoginToken::Digest(aWhat, aHex))
    return true;
  CgiLoginToken::KeyIsUsable(problem);
  TheProblem = problem;
  return false;
}

bool AddressDigest(const OrkDString& aAddress, std::string& aHex)
{
  return Digest("zemtra-login-address\n" + std::string(aAddress), aHex);
}

bool NameDigest(const OrkDString& aLogin, const OrkDString& aAddress, std::string& aHex)
{
  if (!Digest("zemtra-login-name\n" + std::string(aAddress) + "\n" + std::string(aLogin), aHex))
    return false;
  aHex.resize(TheNameDigestSize);
  return true;
}

unsigned long Leading(const std::string& aDigest)
{
  return strtoul(aDigest.substr(0, 6).c_str(), nullptr, 16);
}

// The record of one address, its bucket locked while it is read and
// written: requests of addresses of other buckets do not wait at all.
class LockedRecord
{
public:
  LockedRecord(const std::string& aAddress, long aNow)
    : TheFd(RecordFile()), TheNow(aNow),
      TheStart(off_t(Leading(aAddress) % unsigned(CgiLoginThrottle::BucketCount())) * TheBucketBytes)
  {
    if (TheFd < 0)
      return;
    if (!LockBytes(TheFd, F_WRLCK, TheStart, TheBucketBytes, true)) {
      Refuse(TheRecordFile, "cannot be locked");
      TheFd = -1;
      return;
    }
    TheUsableFlag = Read() && Find(aAddress);
  }
  ~LockedRecord()
  {
    if (TheFd >= 0)
      LockBytes(TheFd, F_UNLCK, TheStart, TheBucketBytes, false);
  }
  LockedRecord(const LockedRecord&) = delete;
  LockedRecord& operator=(const LockedRecord&) = delete;

  bool IsUsable() const { return TheUsableFlag; }
  // No record of the address, and none free for it: FreeIn says when one
  // will be.
  bool IsFull() const { return TheFound < 0; }
  long FreeIn() const { return TheFreeAt - TheNow; }
  // The address had a record with a window still open.
  bool HasFailed() const { return TheFound >= 0 && !IsFree(TheRecords[size_t(TheFound)], TheNow); }
  // The address's record, its windows that are over dropped.
  Record& Get() { return TheRecords[size_t(TheFound)]; }

  bool Write()
  {
    std::string text = Text(Get());
    return pwrite(TheFd, text.data(), text.size(), TheStart + off_t(TheFound) * TheRecordSize) == ssize_t(text.size()) ||
           Refuse(TheRecordFile, "cannot be written");
  }

private:
  bool Read()
  {
    std::vector<char> bytes(TheBucketBytes);
    ssize_t got = pread(TheFd, bytes.data(), bytes.size(), TheStart);
    if (got < 0)
      return Refuse(TheRecordFile, "cannot be read");
    // Past the end of the file, records were never written.
    std::fill(bytes.begin() + got, bytes.end(), '\0');
    for (int line = 0; line < CgiLoginThrottle::TheBucketSize; line++)
      TheRecords.push_back(Parse(bytes.data() + line * TheRecordSize));
    return true;
  }

  // The address's own record, else a free one made its own; else none, and
  // when the first one will be free.
  bool Find(const std::string& aAddress)
  {
    int free = -1;
    TheFreeAt = TheNow + CgiLoginThrottle::TheWindow;
    for (int line = 0; line < CgiLoginThrottle::TheBucketSize && TheFound < 0; line++) {
      const Record& record = TheRecords[size_t(line)];
      if (record.TheAddress.TheDigest == aAddress)
        TheFound = line;
      else if (IsFree(record, TheNow))
        free = free < 0 ? line : free;
      else
        TheFreeAt = std::min(TheFreeAt, FreeAt(record));
    }
    if (TheFound < 0 && free >= 0) {
      TheFound = free;
      TheRecords[size_t(free)] = Record{{aAddress, 0, TheNow}, {}};
    }
    if (TheFound >= 0)
      DropEnded(TheRecords[size_t(TheFound)]);
    return true;
  }

  void DropEnded(Record& aRecord)
  {
    if (Expired(aRecord.TheAddress, TheNow))
      aRecord.TheAddress = Count{aRecord.TheAddress.TheDigest, 0, TheNow};
    long now = TheNow;
    aRecord.TheNames.erase(std::remove_if(aRecord.TheNames.begin(), aRecord.TheNames.end(),
                                          [now](const Count& aName) { return Expired(aName, now); }),
                           aRecord.TheNames.end());
  }

  int TheFd;
  long TheNow;
  off_t TheStart;
  bool TheUsableFlag = false;
  int TheFound = -1;
  long TheFreeAt = 0;
  std::vector<Record> TheRecords;
};

std::vector<Count>::iterator FindName(Record& aRecord, const std::string& aName)
{
  return std::find_if(aRecord.TheNames.begin(), aRecord.TheNames.end(),
                      [&aName](const Count& aCount) { return aCount.TheDigest == aName; });
}

long FirstEnd(const std::vector<Count>& aNames)
{
  long end = 0;
  for (const Count& name : aNames)
    end = end == 0 ? EndOf(name) : std::min(end, EndOf(name));
  return end;
}

// Whether the address has failures whose window is open; false when the
// record cannot be read too, as the count that follows finds it unusable.
bool HasFailed(const OrkDString& aAddress, long aNow)
{
  std::string address;
  if (!AddressDigest(aAddress, address))
    return false;
  LockedRecord record(address, aNow);
  return record.IsUsable() && (record.IsFull() || record.HasFailed());
}

// The place of the name, waited for a while: another attempt of the same
// name (or of a name of its group) holds it for a refused login's answer.
bool TakeNamePlace(int aFd, const OrkDString& aLogin)
{
  std::string name;
  if (!Digest("zemtra-login-place\n" + std::string(aLogin), name))
    return false;
  off_t place = TheNamePlaces + off_t(Leading(name) % TheNameGroups);
  const timespec step = {0, 20 * 1000000L};
  for (long waited = 0; waited <= TheNamePlaceWait; waited += 20) {
    if (LockBytes(aFd, F_WRLCK, place, 1, false))
      return true;
    nanosleep(&step, nullptr);
  }
  return false;
}
} // namespace

const OrkDString& CgiLoginThrottle::Problem()
{
  return TheProblem;
}

int CgiLoginThrottle::BucketCount()
{
  const char* named = getenv("ZEMTRA_LOGIN_RECORD_BUCKETS");
  long value = named ? strtol(named, nullptr, 10) : 0;
  return value >= 1 && value <= 65536 ? int(value) : TheBucketCount;
}

CgiLoginThrottle::Verdict CgiLoginThrottle::CountFailure(const OrkDString& aLogin, const OrkDString& aAddress,
                                                         time_t aNow, long& aRetryAfter)
{
  std::string name, address;
  if (!NameDigest(aLogin, aAddress, name) || !AddressDigest(aAddress, address))
    return Unusable;
  long now = long(aNow);
  LockedRecord locked(address, now);
  if (!locked.IsUsable())
    return Unusable;
  if (locked.IsFull()) {
    aRetryAfter = locked.FreeIn();
    return Full;
  }
  Record& record = locked.Get();
  if (record.TheAddress.TheFailures >= TheAddressFailures) {
    aRetryAfter = EndOf(record.TheAddress) - now;
    return AddressLockedOut;
  }
  auto byName = FindName(record, name);
  if (byName != record.TheNames.end() && byName->TheFailures >= TheAllowedFailures) {
    aRetryAfter = EndOf(*byName) - now;
    return LockedOut;
  }
  if (byName == record.TheNames.end()) {
    // Names of an earlier window of the address still count: the address
    // tries no more names than it may fail for until one of them ends.
    if (record.TheNames.size() >= size_t(TheNameEntries)) {
      aRetryAfter = FirstEnd(record.TheNames) - now;
      return AddressLockedOut;
    }
    record.TheNames.push_back(Count{name, 0, now});
    byName = record.TheNames.end() - 1;
  }
  byName->TheFailures++;
  record.TheAddress.TheFailures++;
  return locked.Write() ? Allowed : Unusable;
}

bool CgiLoginThrottle::Clear(const OrkDString& aLogin, const OrkDString& aAddress, time_t aNow)
{
  std::string name, address;
  if (!NameDigest(aLogin, aAddress, name) || !AddressDigest(aAddress, address))
    return false;
  LockedRecord locked(address, long(aNow));
  if (!locked.IsUsable() || locked.IsFull())
    return false;
  Record& record = locked.Get();
  auto byName = FindName(record, name);
  if (byName != record.TheNames.end())
    record.TheNames.erase(byName);
  // The attempt that succeeded was counted for the address as well.
  if (record.TheAddress.TheFailures > 0)
    record.TheAddress.TheFailures--;
  return locked.Write();
}

CgiLoginThrottle::Verdict CgiLoginThrottle::TakeWaitingPlace(const OrkDString& aLogin, const OrkDString& aAddress,
                                                             time_t aNow)
{
  std::string address;
  if (!AddressDigest(aAddress, address))
    return Unusable;
  int fd = LockFile();
  if (fd < 0)
    return Unusable;
  off_t group = TheWaitingLimit + off_t(Leading(address) % TheAddressGroups) * TheAddressPlaces;
  for (off_t own = group; own < group + TheAddressPlaces; own++) {
    if (!LockBytes(fd, F_WRLCK, own, 1, false))
      continue;
    for (off_t place = 0; place < TheWaitingLimit; place++)
      if (LockBytes(fd, F_WRLCK, place, 1, false))
        return Allowed;
    if (!HasFailed(aAddress, long(aNow)) && TakeNamePlace(fd, aLogin))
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
