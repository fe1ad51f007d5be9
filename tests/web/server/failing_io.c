/* Preloaded into zemtra by the fault tests: the writes (pwrite, ftruncate)
 * and syncs (fdatasync, fsync) of the data files and logs of the databases
 * ("*.db", "*.bim", and "*.db.new", a data file being created; only those
 * of the database named ZEMTRA_FAIL_BASE when it is set) are counted, and
 * the one numbered ZEMTRA_FAIL_CALL fails with EIO, as on a disk that
 * reports an error; with ZEMTRA_FAIL_KIND set to "write" or "sync", only
 * the calls of that kind are counted, and with "read" only the reads
 * (pread), with "close" only the closes (the descriptor is closed all the
 * same, as the system does), which are never counted otherwise; with ZEMTRA_FAIL_KILL set, the
 * process is killed instead, before the call is made. ZEMTRA_FAIL_ERRNO names
 * the error ("ENOSPC", "EROFS"; EIO when unset); with ZEMTRA_FAIL_ON set,
 * every counted call from the failing one on fails as well, as on a file
 * system that was remounted read-only. With ZEMTRA_FAIL_LOCK set, the lock
 * file ("*.lock", of ZEMTRA_FAIL_BASE when it is set) is the only file
 * watched. With ZEMTRA_FAIL_SHORT set, the
 * failing call, when it is a write, is cut short instead: it writes only
 * its first ZEMTRA_FAIL_SHORT bytes (half of them when it asks for no more)
 * and returns that count, and then the process is killed (with
 * ZEMTRA_FAIL_KILL) or every counted call after it fails, as on a disk
 * that filled up in the middle of the write. The syncs that do not fail
 * return without waiting for the disk: the tests that preload it restore
 * the files for each run and never lose power, and so run every failure
 * point in seconds. At the end the number of
 * those calls, and of those that came after the failure, are written to the
 * file ZEMTRA_FAIL_COUNT. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long calls;
static long afterFailure;

static int EndsWith(const char* aText, size_t aLength, const char* aEnd)
{
  size_t end = strlen(aEnd);
  return aLength > end && strcmp(aText + aLength - end, aEnd) == 0;
}

static int Watched(int aDescriptor)
{
  char link[64];
  char path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", aDescriptor);
  ssize_t length = readlink(link, path, sizeof path - 1);
  if (length <= 0)
    return 0;
  path[length] = '\0';
  const char* base = getenv("ZEMTRA_FAIL_BASE");
  char db[300] = ".db";
  char log[300] = ".bim";
  char made[300] = ".db.new";
  char lock[300] = ".lock";
  if (base) {
    snprintf(db, sizeof db, "/%s.db", base);
    snprintf(log, sizeof log, "/%s.bim", base);
    snprintf(made, sizeof made, "/%s.db.new", base);
    snprintf(lock, sizeof lock, "/%s.lock", base);
  }
  if (getenv("ZEMTRA_FAIL_LOCK"))
    return EndsWith(path, (size_t)length, lock);
  return EndsWith(path, (size_t)length, db) || EndsWith(path, (size_t)length, log) ||
         EndsWith(path, (size_t)length, made);
}

static int FailErrno(void)
{
  const char* name = getenv("ZEMTRA_FAIL_ERRNO");
  if (name && strcmp(name, "ENOSPC") == 0)
    return ENOSPC;
  if (name && strcmp(name, "EROFS") == 0)
    return EROFS;
  return EIO;
}

/* The bytes a write cut short of aLength writes. */
static size_t ShortLength(size_t aLength)
{
  long wanted = atol(getenv("ZEMTRA_FAIL_SHORT"));
  return wanted > 0 && (size_t)wanted < aLength ? (size_t)wanted : aLength / 2;
}

enum CallKind { WriteCall, SyncCall, ReadCall, CloseCall };

/* Whether the call of the kind on the descriptor is one that fails. Reads
 * and closes are counted only when ZEMTRA_FAIL_KIND asks for them. */
static int Fails(int aDescriptor, enum CallKind aKind)
{
  static const char* const names[] = {"write", "sync", "read", "close"};
  const char* kind = getenv("ZEMTRA_FAIL_KIND");
  if ((kind && *kind && strcmp(kind, names[aKind]) != 0) || ((!kind || !*kind) && aKind >= ReadCall))
    return 0;
  if (!Watched(aDescriptor))
    return 0;
  const char* text = getenv("ZEMTRA_FAIL_CALL");
  long failAt = text ? atol(text) : 0;
  if (failAt > 0 && calls >= failAt) {
    afterFailure++;
    if (!getenv("ZEMTRA_FAIL_ON") && !getenv("ZEMTRA_FAIL_SHORT"))
      return 0;
  } else if (++calls != failAt) {
    return 0;
  } else if (getenv("ZEMTRA_FAIL_KILL") && !getenv("ZEMTRA_FAIL_SHORT")) {
    kill(getpid(), SIGKILL);
  }
  errno = FailErrno();
  return 1;
}

#define REAL(name, type) ((type)dlsym(RTLD_NEXT, name))

typedef ssize_t (*Pwrite)(int, const void*, size_t, off_t);

/* The write, or the failure the environment asks for in its place. */
static ssize_t Write(Pwrite aReal, int aDescriptor, const void* aData, size_t aLength, off_t aOffset)
{
  long before = calls;
  if (!Fails(aDescriptor, WriteCall))
    return aReal(aDescriptor, aData, aLength, aOffset);
  int error = errno;
  /* Only the failing call itself is cut short: those after it fail. */
  if (!getenv("ZEMTRA_FAIL_SHORT") || calls == before || aLength < 2) {
    errno = error;
    return -1;
  }
  ssize_t written = aReal(aDescriptor, aData, ShortLength(aLength), aOffset);
  if (getenv("ZEMTRA_FAIL_KILL"))
    kill(getpid(), SIGKILL);
  return written;
}

ssize_t pwrite(int aDescriptor, const void* aData, size_t aLength, off_t aOffset)
{
  return Write(REAL("pwrite", Pwrite), aDescriptor, aData, aLength, aOffset);
}

ssize_t pwrite64(int aDescriptor, const void* aData, size_t aLength, off_t aOffset)
{
  return Write(REAL("pwrite64", Pwrite), aDescriptor, aData, aLength, aOffset);
}

int ftruncate(int aDescriptor, off_t aLength)
{
  if (Fails(aDescriptor, WriteCall))
    return -1;
  return REAL("ftruncate", int (*)(int, off_t))(aDescriptor, aLength);
}

int ftruncate64(int aDescriptor, off_t aLength)
{
  if (Fails(aDescriptor, WriteCall))
    return -1;
  return REAL("ftruncate64", int (*)(int, off_t))(aDescriptor, aLength);
}

int fdatasync(int aDescriptor)
{
  return Fails(aDescriptor, SyncCall) ? -1 : 0;
}

int fsync(int aDescriptor)
{
  return Fails(aDescriptor, SyncCall) ? -1 : 0;
}

typedef ssize_t (*Pread)(int, void*, size_t, off_t);

static ssize_t Read(Pread aReal, int aDescriptor, void* aData, size_t aLength, off_t aOffset)
{
  return Fails(aDescriptor, ReadCall) ? -1 : aReal(aDescriptor, aData, aLength, aOffset);
}

ssize_t pread(int aDescriptor, void* aData, size_t aLength, off_t aOffset)
{
  return Read(REAL("pread", Pread), aDescriptor, aData, aLength, aOffset);
}

ssize_t pread64(int aDescriptor, void* aData, size_t aLength, off_t aOffset)
{
  return Read(REAL("pread64", Pread), aDescriptor, aData, aLength, aOffset);
}

int close(int aDescriptor)
{
  int fails = Fails(aDescriptor, CloseCall);
  int error = errno;
  int result = REAL("close", int (*)(int))(aDescriptor);
  if (!fails)
    return result;
  errno = error;
  return -1;
}

__attribute__((destructor)) static void Report(void)
{
  const char* path = getenv("ZEMTRA_FAIL_COUNT");
  FILE* out = path ? fopen(path, "w") : NULL;
  if (!out)
    return;
  fprintf(out, "%ld %ld\n", calls, afterFailure);
  fclose(out);
}
