#include "CgiLoginThrottle.h"

#include "CgiDataFile.h"
#include "CgiLoginToken.h"
#include "CgiPersonRecord.h"
#include "OrkDeadline.h"
#include "TykUtil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <nettle/sha2.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {
OrkDString TheProblem;
// Whether this process's attempt holds its name's place.
bool TheNamePlaceFlag = false;

const char* const TheRecordFile = "zemtra_login.failures";
const char* const TheNameFile = "zemtra_login.names";
const char* const TheLockFile = "zemtra_login.lock";
// An address's record; a name's holds its usual addresses too.
const int TheRecordSize = 1024;
const int TheNameRecordSize = 2048;
const size_t TheDigestSize = 64;
// A name's count is kept under half its digest: 128 bits never meet by chance.
const size_t TheNameDigestSize = 32;
// How much of a name's entry tells whose it is.
const size_t TheNameTagSize = 8;
// The records shared by names that are no person's; each person has its
// own in its slot of the persons' file.
const off_t TheUnknownRecords = CgiLoginThrottle::TheUnknownRecords;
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

// An address a person logged in from, as the name's count there, and when.
struct Usual
{
  std::string TheDigest;
  long TheLast;
};

struct Record
{
  Count TheAddress{"", 0, 0};
  std::vector<Count> TheNames;
  // A person's record alone: the addresses it logged in from lately.
  std::vector<Usual> TheUsual;
};

// The longest text of a record with these entries, its times of ten
// digits (until the year 2286): each record must hold its longest.
constexpr size_t Longest(size_t aNames, size_t aUsual, size_t aFailureDigits)
{
  return TheDigestSize + 1 + aFailureDigits + 1 + 10 + aNames * (1 + TheNameDigestSize + 3 + 10) +
         aUsual * (1 + TheNameDigestSize + 1 + 10) + 1 + 8;
}
// An address's record holds its names; a name's, the addresses it holds
// besides its person's usual ones, and the usual ones with their failures.
constexpr size_t TheNameRoom = CgiLoginThrottle::TheNameEntries + CgiLoginThrottle::TheUsualAddresses;
static_assert(Longest(CgiLoginThrottle::TheNameEntries, 0, 3) < TheRecordSize, "an address's record overflows");
static_assert(Longest(TheNameRoom, CgiLoginThrottle::TheUsualAddresses, 3) < TheNameRecordSize,
              "a name's record overflows");
static_assert(TheNameRecordSize == CgiPersonRecord::TheFailuresSize, "a person's record is a name's");
static_assert(CgiLoginThrottle::TheAllowedFailures < 10, "a name's failures take one digit");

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
// for each name, "<name digest>@<last>" for each usual address, then
// "<check>", blank-padded to the record's size, with a line end last.
std::string Text(const Record& aRecord, size_t aSize)
{
  const Count& address = aRecord.TheAddress;
  std::string text = address.TheDigest + " " + std::to_string(address.TheFailures) + " " + std::to_string(address.TheFirst);
  for (const Count& name : aRecord.TheNames)
    text += " " + name.TheDigest + "/" + std::to_string(name.TheFailures) + "/" + std::to_string(name.TheFirst);
  for (const Usual& usual : aRecord.TheUsual)
    text += " " + usual.TheDigest + "@" + std::to_string(usual.TheLast);
  text += " " + Check(text);
  text.resize(aSize - 1, ' ');
  return text + "\n";
}

// One entry of a record as Text writes it: a name's count or a usual address.
bool ParseEntry(const std::string& aWord, Record& aRecord)
{
  char digest[TheNameDigestSize + 1];
  Count name{"", 0, 0};
  Usual usual{"", 0};
  if (sscanf(aWord.c_str(), "%32[0-9a-f]/%d/%ld", digest, &name.TheFailures, &name.TheFirst) == 3) {
    name.TheDigest = digest;
    aRecord.TheNames.push_back(name);
    return true;
  }
  if (sscanf(aWord.c_str(), "%32[0-9a-f]@%ld", digest, &usual.TheLast) != 2)
    return false;
  usual.TheDigest = digest;
  aRecord.TheUsual.push_back(usual);
  return true;
}

// A record as Text writes it; anything else (never written, torn,
// damaged, of another size) is a free one, with no digest.
Record Parse(const char* aBytes, size_t aSize)
{
  // Most places of a bucket were never written: nothing to read there.
  if (*aBytes == '\0')
    return Record{};
  std::string text(aBytes, aSize);
  std::istringstream words(text.substr(0, text.find_first_of('\0')));
  Record record;
  std::string word;
  if (!(words >> record.TheAddress.TheDigest >> record.TheAddress.TheFailures >> record.TheAddress.TheFirst))
    return Record{};
  while (words >> word && word.find_first_of("/@") != std::string::npos)
    if (!ParseEntry(word, record))
      return Record{};
  if (record.TheAddress.TheDigest.size() != TheDigestSize || Text(record, aSize) != text)
    return Record{};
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

int NameFile()
{
  static int fd = OpenPrivate(TheNameFile);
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

unsigned long Leading(const std::string& aDigest)
{
  return strtoul(aDigest.substr(0, 6).c_str(), nullptr, 16);
}

// What an address is counted as: an IPv6 address by its /64, the least
// one holder may have (and so may change at will); any other as it is.
std::string AddressKey(const OrkDString& aAddress)
{
  in6_addr address;
  if (inet_pton(AF_INET6, aAddress, &address) != 1 || IN6_IS_ADDR_V4MAPPED(&address))
    return std::string(aAddress);
  memset(address.s6_addr + 8, 0, 8);
  char text[INET6_ADDRSTRLEN];
  inet_ntop(AF_INET6, &address, text, sizeof text);
  return std::string(text) + "/64";
}

// What an attempt is counted under: the keyed digests of its address and
// of its name at that address, and the record of its name with the owner
// it has there.
struct Attempt
{
  std::string TheAddress;
  std::string TheName;
  // The name at the address as its name's record counts it: a digest of
  // the name alone first, so that a record shared by several names holds
  // each to its own addresses, whatever the others tried.
  std::string TheNameEntry;
  // Where the name's record is: its person's slot, or a shared one of the
  // names' file.
  int TheNameFd;
  const char* TheNameFileName;
  off_t TheNameStart;
  std::string TheNameOwner;
};

// A person's record is its own, in its slot, found by its login alone; a
// name that is no person's shares the record its keyed digest chooses.
bool Describe(const OrkDString& aLogin, bool aPerson, const OrkDString& aAddress, Attempt& aAttempt)
{
  std::string address = AddressKey(aAddress), unknown;
  if (!Digest("zemtra-login-address\n" + address, aAttempt.TheAddress) ||
      !Digest("zemtra-login-name\n" + address + "\n" + std::string(aLogin), aAttempt.TheName))
    return false;
  aAttempt.TheName.resize(TheNameDigestSize);
  std::string tag;
  if (!Digest("zemtra-login-tag\n" + std::string(aLogin), tag))
    return false;
  aAttempt.TheNameEntry = tag.substr(0, TheNameTagSize) + aAttempt.TheName.substr(0, TheNameDigestSize - TheNameTagSize);
  // Either name's record must be usable: a count file that cannot be used
  // answers every login alike.
  if (NameFile() < 0)
    return false;
  if (aPerson) {
    off_t slot = CgiPersonRecord::Slot(aLogin, true);
    aAttempt.TheNameFd = CgiPersonRecord::File();
    aAttempt.TheNameFileName = CgiPersonRecord::FileName();
    aAttempt.TheNameStart = slot + CgiPersonRecord::TheOwnerSize;
    if (slot < 0)
      TheProblem = CgiPersonRecord::Problem();
    return slot >= 0 && CgiPersonRecord::Owner(aLogin, aAttempt.TheNameOwner);
  }
  if (!Digest("zemtra-login-unknown\n" + std::string(aLogin), unknown))
    return false;
  off_t record = off_t(Leading(unknown)) % TheUnknownRecords;
  aAttempt.TheNameFd = NameFile();
  aAttempt.TheNameFileName = TheNameFile;
  aAttempt.TheNameStart = record * TheNameRecordSize;
  char owner[TheDigestSize + 1];
  snprintf(owner, sizeof owner, "%064lx", long(record));
  aAttempt.TheNameOwner = owner;
  return true;
}

// The record of one owner among the records from a start of a file, locked
// while it is read and written: requests of other records do not wait at
// all. Among several records (a bucket of addresses), the owner's own,
// else a free one made its own, else none. A record alone (a name's) is
// the owner's: one of another owner is made afresh, as its place is now
// this one's.
class LockedRecord
{
public:
  LockedRecord(int aFd, const char* aFile, size_t aSize, off_t aStart, int aLines, const std::string& aOwner,
               long aNow)
    : TheFd(aFd), TheFile(aFile), TheSize(aSize), TheNow(aNow), TheStart(aStart), TheLines(aLines)
  {
    if (TheFd < 0)
      return;
    if (!LockBytes(TheFd, F_WRLCK, TheStart, Bytes(), true)) {
      Refuse(TheFile, "cannot be locked");
      TheFd = -1;
      return;
    }
    TheUsableFlag = Read() && Find(aOwner);
  }
  ~LockedRecord()
  {
    if (TheFd >= 0)
      LockBytes(TheFd, F_UNLCK, TheStart, Bytes(), false);
  }
  LockedRecord(const LockedRecord&) = delete;
  LockedRecord& operator=(const LockedRecord&) = delete;

  bool IsUsable() const { return TheUsableFlag; }
  // No record of the owner, and none free for it.
  bool IsFull() const { return TheFound < 0; }
  // The owner had a record with a window still open.
  bool HasFailed() const { return TheFound >= 0 && !IsFree(TheRecords[size_t(TheFound)], TheNow); }
  // The owner's record, its windows that are over dropped.
  Record& Get() { return TheRecords[size_t(TheFound)]; }

  bool Write()
  {
    std::string text = Text(Get(), TheSize);
    off_t at = TheStart + off_t(TheFound) * off_t(TheSize);
    return pwrite(TheFd, text.data(), text.size(), at) == ssize_t(text.size()) ||
           Refuse(TheFile, "cannot be written");
  }

private:
  off_t Bytes() const { return off_t(TheLines) * off_t(TheSize); }

  bool Read()
  {
    std::vector<char> bytes(static_cast<size_t>(Bytes()));
    ssize_t got = pread(TheFd, bytes.data(), bytes.size(), TheStart);
    if (got < 0)
      return Refuse(TheFile, "cannot be read");
    // Past the end of the file, records were never written.
    std::fill(bytes.begin() + got, bytes.end(), '\0');
    for (int line = 0; line < TheLines; line++)
      TheRecords.push_back(Parse(bytes.data() + size_t(line) * TheSize, TheSize));
    return true;
  }

  bool Find(const std::string& aOwner)
  {
    int free = -1;
    for (int line = 0; line < TheLines && TheFound < 0; line++) {
      const Record& record = TheRecords[size_t(line)];
      if (record.TheAddress.TheDigest == aOwner)
        TheFound = line;
      else if ((IsFree(record, TheNow) || TheLines == 1) && free < 0)
        free = line;
    }
    if (TheFound < 0 && free >= 0) {
      TheFound = free;
      TheRecords[size_t(free)] = Record{{aOwner, 0, TheNow}, {}, {}};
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
    // A usual address of the future (the clock was set back) is over too.
    aRecord.TheUsual.erase(std::remove_if(aRecord.TheUsual.begin(), aRecord.TheUsual.end(),
                                          [now](const Usual& aUsual) {
                                            return aUsual.TheLast > now ||
                                                   now - aUsual.TheLast >= CgiLoginThrottle::TheUsualTime;
                                          }),
                           aRecord.TheUsual.end());
  }

  int TheFd;
  const char* TheFile;
  size_t TheSize;
  long TheNow;
  off_t TheStart;
  int TheLines;
  bool TheUsableFlag = false;
  int TheFound = -1;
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

// The records of an attempt, its name's locked before its address's.
struct LockedAttempt
{
  LockedAttempt(const Attempt& aAttempt, long aNow)
    : TheName(aAttempt.TheNameFd, aAttempt.TheNameFileName, TheNameRecordSize, aAttempt.TheNameStart, 1,
              aAttempt.TheNameOwner, aNow),
      TheAddress(RecordFile(), TheRecordFile, TheRecordSize,
                 off_t(Leading(aAttempt.TheAddress) % unsigned(CgiLoginThrottle::BucketCount())) * TheRecordSize *
                   CgiLoginThrottle::TheBucketSize,
                 CgiLoginThrottle::TheBucketSize, aAttempt.TheAddress, aNow)
  {
  }

  bool IsUsable() const { return TheName.IsUsable() && TheAddress.IsUsable(); }

  LockedRecord TheName;
  LockedRecord TheAddress;
};

// Whether the record lets the name try once more: not after its allowed
// failures, nor as a new entry when the entries it is held to take all the
// room it has.
CgiLoginThrottle::Verdict Admits(Record& aRecord, const std::string& aName, const std::vector<Count>& aHeldTo,
                                 size_t aRoom, CgiLoginThrottle::Verdict aWhenFull, long aNow, long& aRetryAfter)
{
  auto byName = FindName(aRecord, aName);
  if (byName != aRecord.TheNames.end() && byName->TheFailures >= CgiLoginThrottle::TheAllowedFailures) {
    aRetryAfter = EndOf(*byName) - aNow;
    return CgiLoginThrottle::LockedOut;
  }
  if (byName == aRecord.TheNames.end() && aHeldTo.size() >= aRoom) {
    aRetryAfter = FirstEnd(aHeldTo) - aNow;
    return aWhenFull;
  }
  return CgiLoginThrottle::Allowed;
}

bool IsUsual(const Record& aRecord, const std::string& aName)
{
  return std::any_of(aRecord.TheUsual.begin(), aRecord.TheUsual.end(),
                     [&aName](const Usual& aUsual) { return aUsual.TheDigest == aName; });
}

// A name tried from as many addresses as its record holds is refused from
// any other until one of them ends: a lockout of the name, aimed at it from
// them. Its person's usual addresses neither count towards it nor are held
// to it: the person logs in from them while it lasts. In a record shared by
// names that are no person's, only the name's own addresses count, so that
// each is refused after as many as a person's name. The record's room
// bounds them all.
CgiLoginThrottle::Verdict AdmitsName(Record& aRecord, const std::string& aName, long aNow, long& aRetryAfter)
{
  CgiLoginThrottle::Verdict verdict =
      Admits(aRecord, aName, aRecord.TheNames, TheNameRoom, CgiLoginThrottle::NameLockedOut, aNow, aRetryAfter);
  if (verdict != CgiLoginThrottle::Allowed || IsUsual(aRecord, aName))
    return verdict;
  std::vector<Count> others;
  std::copy_if(aRecord.TheNames.begin(), aRecord.TheNames.end(), std::back_inserter(others),
               [&aRecord, &aName](const Count& aCount) {
                 return aCount.TheDigest.compare(0, TheNameTagSize, aName, 0, TheNameTagSize) == 0 &&
                        !IsUsual(aRecord, aCount.TheDigest);
               });
  return Admits(aRecord, aName, others, size_t(CgiLoginThrottle::TheNameEntries), CgiLoginThrottle::NameLockedOut,
                aNow, aRetryAfter);
}

// The address's limits hold while it has a record; the name's always.
// Names of an earlier window of the address still count: the address tries
// no more names than it may fail for until one of them ends.
CgiLoginThrottle::Verdict Admits(LockedAttempt& aLocked, const Attempt& aAttempt, long aNow, long& aRetryAfter)
{
  if (!aLocked.TheAddress.IsFull()) {
    Record& address = aLocked.TheAddress.Get();
    if (address.TheAddress.TheFailures >= CgiLoginThrottle::TheAddressFailures) {
      aRetryAfter = EndOf(address.TheAddress) - aNow;
      return CgiLoginThrottle::AddressLockedOut;
    }
    CgiLoginThrottle::Verdict verdict = Admits(address, aAttempt.TheName, address.TheNames,
                                               size_t(CgiLoginThrottle::TheNameEntries),
                                               CgiLoginThrottle::AddressLockedOut, aNow, aRetryAfter);
    if (verdict != CgiLoginThrottle::Allowed)
      return verdict;
  }
  return AdmitsName(aLocked.TheName.Get(), aAttempt.TheNameEntry, aNow, aRetryAfter);
}

void Add(Record& aRecord, const std::string& aName, long aNow)
{
  auto byName = FindName(aRecord, aName);
  if (byName == aRecord.TheNames.end()) {
    aRecord.TheNames.push_back(Count{aName, 0, aNow});
    byName = aRecord.TheNames.end() - 1;
  }
  byName->TheFailures++;
  aRecord.TheAddress.TheFailures++;
}

// The attempt that succeeded was counted for the owner as well.
void Forget(Record& aRecord, const std::string& aName)
{
  auto byName = FindName(aRecord, aName);
  if (byName != aRecord.TheNames.end())
    aRecord.TheNames.erase(byName);
  if (aRecord.TheAddress.TheFailures > 0)
    aRecord.TheAddress.TheFailures--;
}

// The person logged in from the address: it is one of the person's usual
// addresses now, in place of the one used longest ago when all are taken.
void Remember(Record& aRecord, const std::string& aName, long aNow)
{
  std::vector<Usual>& usual = aRecord.TheUsual;
  usual.erase(std::remove_if(usual.begin(), usual.end(),
                             [&aName](const Usual& aUsual) { return aUsual.TheDigest == aName; }),
              usual.end());
  if (usual.size() >= size_t(CgiLoginThrottle::TheUsualAddresses))
    usual.erase(std::min_element(usual.begin(), usual.end(),
                                 [](const Usual& aOne, const Usual& aOther) { return aOne.TheLast < aOther.TheLast; }));
  usual.push_back(Usual{aName, aNow});
}

// Whether the address has failures whose window is open: for an address
// without a record, whether it has failed for the name.
bool HasFailed(LockedAttempt& aLocked, const Attempt& aAttempt)
{
  if (!aLocked.TheAddress.IsFull())
    return aLocked.TheAddress.HasFailed();
  Record& name = aLocked.TheName.Get();
  return FindName(name, aAttempt.TheNameEntry) != name.TheNames.end();
}

// The same, its records locked for the look; false when a record cannot be
// read too, as the count that follows finds it unusable.
bool HasFailed(const Attempt& aAttempt, long aNow)
{
  LockedAttempt locked(aAttempt, aNow);
  return locked.IsUsable() && HasFailed(locked, aAttempt);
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
  OrkDeadline bound(TheNamePlaceWait);
  while (!LockBytes(aFd, F_WRLCK, place, 1, false)) {
    if (bound.HasPassed())
      return false;
    nanosleep(&step, nullptr);
  }
  return true;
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

CgiLoginThrottle::Verdict CgiLoginThrottle::CountFailure(const OrkDString& aLogin, bool aPerson,
                                                         const OrkDString& aAddress, time_t aNow, long& aRetryAfter)
{
  Attempt attempt;
  if (!Describe(aLogin, aPerson, aAddress, attempt))
    return Unusable;
  long now = long(aNow);
  LockedAttempt locked(attempt, now);
  if (!locked.IsUsable())
    return Unusable;
  // Several attempts of an address may find it without failures before any
  // is counted: only the first counted keeps its name's place, or a flood
  // would hold the places of names through its refused answers.
  if (TheNamePlaceFlag && HasFailed(locked, attempt)) {
    LeaveWaitingPlace();
    return NoPlace;
  }
  Verdict verdict = Admits(locked, attempt, now, aRetryAfter);
  if (verdict != Allowed)
    return verdict;
  Add(locked.TheName.Get(), attempt.TheNameEntry, now);
  if (!locked.TheName.Write())
    return Unusable;
  if (locked.TheAddress.IsFull())
    return Allowed;
  Add(locked.TheAddress.Get(), attempt.TheName, now);
  return locked.TheAddress.Write() ? Allowed : Unusable;
}

bool CgiLoginThrottle::Clear(const OrkDString& aLogin, bool aPerson, const OrkDString& aAddress, time_t aNow)
{
  Attempt attempt;
  if (!Describe(aLogin, aPerson, aAddress, attempt))
    return false;
  LockedAttempt locked(attempt, long(aNow));
  if (!locked.IsUsable())
    return false;
  Forget(locked.TheName.Get(), attempt.TheNameEntry);
  // A record shared by names that are no person's remembers none.
  if (aPerson)
    Remember(locked.TheName.Get(), attempt.TheNameEntry, long(aNow));
  if (!locked.TheName.Write())
    return false;
  if (locked.TheAddress.IsFull())
    return true;
  Forget(locked.TheAddress.Get(), attempt.TheName);
  return locked.TheAddress.Write();
}

CgiLoginThrottle::Verdict CgiLoginThrottle::TakeWaitingPlace(const OrkDString& aLogin, bool aPerson,
                                                             const OrkDString& aAddress, time_t aNow)
{
  Attempt attempt;
  if (!Describe(aLogin, aPerson, aAddress, attempt))
    return Unusable;
  int fd = LockFile();
  if (fd < 0)
    return Unusable;
  TheNamePlaceFlag = false;
  off_t group = TheWaitingLimit + off_t(Leading(attempt.TheAddress) % TheAddressGroups) * TheAddressPlaces;
  for (off_t own = group; own < group + TheAddressPlaces; own++) {
    if (!LockBytes(fd, F_WRLCK, own, 1, false))
      continue;
    for (off_t place = 0; place < TheWaitingLimit; place++)
      if (LockBytes(fd, F_WRLCK, place, 1, false))
        return Allowed;
    TheNamePlaceFlag = !HasFailed(attempt, long(aNow)) && TakeNamePlace(fd, aLogin);
    if (TheNamePlaceFlag)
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
  TheNamePlaceFlag = false;
}
