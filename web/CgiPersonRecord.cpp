#include "CgiPersonRecord.h"

#include "CgiDataFile.h"
#include "CgiLoginToken.h"
#include "TykUtil.h"

#include <crypt.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

// Named: the web library is built as one unit.
namespace PersonRecord {
const char* const TheFileName = "zemtra_login.persons";
// The probe's line comes first, then the slots.
const off_t TheProbeSize = 512;
const size_t TheOwnerDigest = 64;
OrkDString TheProblem;

bool Refuse(const char* aWhat)
{
  OrkDString path;
  TykDataFileName(TheFileName, path);
  TheProblem.Format("The login record %s %s.", static_cast<const char*>(path), aWhat);
  return false;
}

off_t SlotStart(off_t aSlot)
{
  return TheProbeSize + aSlot * CgiPersonRecord::TheSlotSize;
}

// The owner's digest a slot starts with; empty when it was never taken.
std::string OwnerAt(int aFd, off_t aSlot)
{
  char bytes[TheOwnerDigest];
  ssize_t got = pread(aFd, bytes, sizeof bytes, SlotStart(aSlot));
  if (got <= 0 || bytes[0] == '\0')
    return "";
  return std::string(bytes, size_t(got));
}

bool LockOwner(int aFd, off_t aSlot, short aType)
{
  struct flock lock = {};
  lock.l_type = aType;
  lock.l_whence = SEEK_SET;
  lock.l_start = SlotStart(aSlot);
  lock.l_len = CgiPersonRecord::TheOwnerSize;
  while (fcntl(aFd, aType == F_UNLCK ? F_OFD_SETLK : F_OFD_SETLKW, &lock) != 0)
    if (errno != EINTR)
      return false;
  return true;
}

// Takes the slot for the owner when it was never taken (another request
// may have taken it meanwhile); false when the file cannot be written.
bool Take(int aFd, off_t aSlot, const std::string& aOwner)
{
  if (!LockOwner(aFd, aSlot, F_WRLCK))
    return Refuse("cannot be locked");
  std::string line = aOwner;
  line.resize(size_t(CgiPersonRecord::TheOwnerSize) - 1, ' ');
  line += "\n";
  bool written = !OwnerAt(aFd, aSlot).empty() ||
                 pwrite(aFd, line.data(), line.size(), SlotStart(aSlot)) == ssize_t(line.size());
  LockOwner(aFd, aSlot, F_UNLCK);
  return written || Refuse("cannot be written");
}

// The probe's line: "<hash> <check>", blank-padded, a line end last.
std::string ProbeLine(const std::string& aHash)
{
  std::string check;
  if (!CgiLoginToken::Digest("zemtra-login-probe\n" + aHash, check))
    return "";
  std::string line = aHash + " " + check.substr(0, 16);
  if (line.size() >= size_t(TheProbeSize))
    return "";
  line.resize(size_t(TheProbeSize) - 1, ' ');
  return line + "\n";
}
} // namespace

int CgiPersonRecord::File()
{
  using namespace PersonRecord;
  static int fd = [] {
    OrkDString path, problem;
    TykDataFileName(TheFileName, path);
    int opened = CgiOpenDataFile(path, O_RDWR | O_CREAT, problem);
    if (opened < 0)
      Refuse(problem);
    return opened;
  }();
  return fd;
}

bool CgiPersonRecord::Owner(const OrkDString& aLogin, std::string& aOwner)
{
  using namespace PersonRecord;
  return CgiLoginToken::Digest("zemtra-login-person\n" + std::string(aLogin), aOwner);
}

off_t CgiPersonRecord::Slot(const OrkDString& aLogin, bool aTake)
{
  using namespace PersonRecord;
  // A request asks for its one login's slot several times.
  static std::string lastLogin;
  static off_t lastSlot = -1;
  if (lastSlot >= 0 && lastLogin == std::string(aLogin))
    return SlotStart(lastSlot);
  std::string owner;
  int fd = File();
  if (fd < 0 || !Owner(aLogin, owner))
    return -1;
  for (off_t slot = off_t(strtoul(owner.substr(0, 8).c_str(), nullptr, 16) % TheHomeSlots);; slot++) {
    std::string found = OwnerAt(fd, slot);
    if (found.empty()) {
      if (!aTake || !Take(fd, slot, owner))
        return -1;
      found = OwnerAt(fd, slot);
    }
    if (found == owner) {
      lastLogin = std::string(aLogin);
      lastSlot = slot;
      return SlotStart(slot);
    }
  }
}

OrkDString CgiPersonRecord::Probe()
{
  using namespace PersonRecord;
  char bytes[TheProbeSize];
  int fd = File();
  if (fd < 0 || pread(fd, bytes, sizeof bytes, 0) != TheProbeSize)
    return "";
  std::string line(bytes, sizeof bytes);
  std::string hash = line.substr(0, line.find(' '));
  return ProbeLine(hash) == line ? OrkDString(hash.c_str()) : OrkDString("");
}

void CgiPersonRecord::KeepProbe(const OrkDString& aHash)
{
  using namespace PersonRecord;
  int fd = File();
  if (fd < 0 || !Probe().IsEmpty())
    return;
  // crypt takes only the setting of what it is given: the probe is a hash
  // of the same method and cost, of no password.
  std::unique_ptr<crypt_data> work(new crypt_data());
  const char* probe = crypt_rn("zemtra probe", aHash, work.get(), sizeof(crypt_data));
  std::string line = probe && probe[0] != '*' ? ProbeLine(probe) : "";
  if (!line.empty())
    (void)!pwrite(fd, line.data(), line.size(), 0);
}

const char* CgiPersonRecord::FileName()
{
  return PersonRecord::TheFileName;
}

const OrkDString& CgiPersonRecord::Problem()
{
  using namespace PersonRecord;
  return TheProblem;
}
