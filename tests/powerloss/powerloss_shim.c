/* Preloaded into zemtra (or a script and the programs it runs) by the
 * power-loss test: records, in the order they are made, the calls that
 * change the files of one directory (POWERLOSS_DIR) and of the directories
 * in it: creates, writes, truncations, syncs, unlinks and renames. The
 * record goes to POWERLOSS_TRACE, one entry a call: a kind letter, the
 * file's path from the directory, an offset, a length and the bytes
 * written (for a rename, the new path). The calls themselves are made as
 * asked. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#define MAX_DESCRIPTORS 4096

static char directory[PATH_MAX];
static size_t directoryLength;
static int trace = -1;
static char* names[MAX_DESCRIPTORS];

static void* real(const char* aName)
{
  return dlsym(RTLD_NEXT, aName);
}

static void start(void)
{
  static int started;
  if (started)
    return;
  started = 1;
  const char* dir = getenv("POWERLOSS_DIR");
  const char* path = getenv("POWERLOSS_TRACE");
  if (!dir || !path || !realpath(dir, directory))
    return;
  directoryLength = strlen(directory);
  int (*realOpen)(const char*, int, ...) = real("open");
  trace = realOpen(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

/* The path from the directory of a path (its name for a file in the
 * directory itself), or NULL when it lies elsewhere. */
static const char* inDirectory(const char* aPath, char* aBuffer)
{
  char parent[PATH_MAX];
  char resolved[PATH_MAX];
  const char* slash = strrchr(aPath, '/');
  const char* base = slash ? slash + 1 : aPath;
  if (slash) {
    size_t length = (size_t)(slash - aPath);
    if (length == 0)
      length = 1;
    if (length >= sizeof parent)
      return NULL;
    memcpy(parent, aPath, length);
    parent[length] = 0;
  } else {
    strcpy(parent, ".");
  }
  if (!realpath(parent, resolved) || strncmp(resolved, directory, directoryLength) != 0)
    return NULL;
  const char* below = resolved + directoryLength;
  if (*below == 0)
    return base;
  if (*below != '/' || snprintf(aBuffer, PATH_MAX, "%s/%s", below + 1, base) >= PATH_MAX)
    return NULL;
  return aBuffer;
}

/* A path relative to a directory descriptor as a path of its own. */
static const char* atPath(int aDirectory, const char* aPath, char* aBuffer)
{
  if (aDirectory == AT_FDCWD || aPath[0] == '/')
    return aPath;
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", aDirectory);
  ssize_t length = readlink(link, aBuffer, PATH_MAX - 1);
  if (length <= 0)
    return aPath;
  aBuffer[length] = 0;
  size_t used = (size_t)length;
  if (used + 1 + strlen(aPath) >= PATH_MAX)
    return aPath;
  aBuffer[used] = '/';
  strcpy(aBuffer + used + 1, aPath);
  return aBuffer;
}

static void record(char aKind, const char* aName, uint64_t aOffset, const void* aBytes, uint64_t aLength)
{
  if (trace < 0)
    return;
  uint32_t nameLength = (uint32_t)strlen(aName);
  uint64_t byteLength = aBytes ? aLength : 0;
  size_t size = 1 + 4 + nameLength + 8 + 8 + byteLength;
  char* entry = malloc(size);
  if (!entry)
    abort();
  char* at = entry;
  *at++ = aKind;
  memcpy(at, &nameLength, 4), at += 4;
  memcpy(at, aName, nameLength), at += nameLength;
  memcpy(at, &aOffset, 8), at += 8;
  memcpy(at, &aLength, 8), at += 8;
  if (byteLength)
    memcpy(at, aBytes, byteLength);
  /* One write a record: processes that share the trace do not mix them. */
  if (write(trace, entry, size) != (ssize_t)size)
    abort();
  free(entry);
}

static void remember(int aDescriptor, const char* aName)
{
  if (aDescriptor < 0 || aDescriptor >= MAX_DESCRIPTORS)
    return;
  free(names[aDescriptor]);
  names[aDescriptor] = aName ? strdup(aName) : NULL;
}

static const char* nameOf(int aDescriptor)
{
  return aDescriptor >= 0 && aDescriptor < MAX_DESCRIPTORS ? names[aDescriptor] : NULL;
}

static int opened(const char* aPath, int aFlags, mode_t aMode, int (*aOpen)(const char*, int, ...))
{
  start();
  char buffer[PATH_MAX];
  const char* name = trace >= 0 ? inDirectory(aPath, buffer) : NULL;
  struct stat before;
  int existed = name && stat(aPath, &before) == 0;
  int descriptor = aOpen(aPath, aFlags, aMode);
  if (descriptor >= 0 && name) {
    if (!existed)
      record('C', name, 0, NULL, 0);
    else if (aFlags & O_TRUNC)
      record('T', name, 0, NULL, 0);
    remember(descriptor, name);
  } else if (descriptor >= 0) {
    remember(descriptor, NULL);
  }
  return descriptor;
}

int open(const char* aPath, int aFlags, ...)
{
  va_list arguments;
  va_start(arguments, aFlags);
  mode_t mode = (aFlags & O_CREAT) ? va_arg(arguments, mode_t) : 0;
  va_end(arguments);
  return opened(aPath, aFlags, mode, real("open"));
}

int open64(const char* aPath, int aFlags, ...)
{
  va_list arguments;
  va_start(arguments, aFlags);
  mode_t mode = (aFlags & O_CREAT) ? va_arg(arguments, mode_t) : 0;
  va_end(arguments);
  return opened(aPath, aFlags, mode, real("open64"));
}

int close(int aDescriptor)
{
  static int (*realClose)(int);
  if (!realClose)
    realClose = real("close");
  remember(aDescriptor, NULL);
  return realClose(aDescriptor);
}

static ssize_t positioned(int aDescriptor, const void* aBytes, size_t aCount, off_t aOffset, const char* aReal)
{
  ssize_t (*call)(int, const void*, size_t, off_t) = real(aReal);
  ssize_t written = call(aDescriptor, aBytes, aCount, aOffset);
  const char* name = nameOf(aDescriptor);
  if (written > 0 && name)
    record('W', name, (uint64_t)aOffset, aBytes, (uint64_t)written);
  return written;
}

ssize_t pwrite(int aDescriptor, const void* aBytes, size_t aCount, off_t aOffset)
{
  return positioned(aDescriptor, aBytes, aCount, aOffset, "pwrite");
}

ssize_t pwrite64(int aDescriptor, const void* aBytes, size_t aCount, off_t aOffset)
{
  return positioned(aDescriptor, aBytes, aCount, aOffset, "pwrite64");
}

static int truncated(int aDescriptor, off_t aLength, const char* aReal)
{
  int (*call)(int, off_t) = real(aReal);
  int result = call(aDescriptor, aLength);
  const char* name = nameOf(aDescriptor);
  if (result == 0 && name)
    record('T', name, (uint64_t)aLength, NULL, 0);
  return result;
}

int ftruncate(int aDescriptor, off_t aLength)
{
  return truncated(aDescriptor, aLength, "ftruncate");
}

int ftruncate64(int aDescriptor, off_t aLength)
{
  return truncated(aDescriptor, aLength, "ftruncate64");
}

/* A sync is recorded once it is made: a crash before its entry may keep
 * any part of what it made durable. */
static int synced(int aDescriptor, const char* aReal)
{
  int (*call)(int) = real(aReal);
  const char* name = nameOf(aDescriptor);
  int result = call(aDescriptor);
  if (result == 0 && name)
    record('S', name, 0, NULL, 0);
  return result;
}

int fdatasync(int aDescriptor)
{
  return synced(aDescriptor, "fdatasync");
}

int fsync(int aDescriptor)
{
  return synced(aDescriptor, "fsync");
}

static void unlinked(int aResult, const char* aName)
{
  if (aResult == 0 && aName)
    record('U', aName, 0, NULL, 0);
}

int unlink(const char* aPath)
{
  start();
  int (*call)(const char*) = real("unlink");
  char buffer[PATH_MAX];
  const char* name = trace >= 0 ? inDirectory(aPath, buffer) : NULL;
  int result = call(aPath);
  unlinked(result, name);
  return result;
}

/* rm removes what lies below a directory it holds open. */
int unlinkat(int aDirectory, const char* aPath, int aFlags)
{
  start();
  int (*call)(int, const char*, int) = real("unlinkat");
  char full[PATH_MAX];
  char buffer[PATH_MAX];
  const char* name = trace >= 0 && !(aFlags & AT_REMOVEDIR) ? inDirectory(atPath(aDirectory, aPath, full), buffer) : NULL;
  int result = call(aDirectory, aPath, aFlags);
  unlinked(result, name);
  return result;
}

/* The names are looked up before the call, while the source is there. */
int rename(const char* aFrom, const char* aTo)
{
  start();
  int (*call)(const char*, const char*) = real("rename");
  char fromBuffer[PATH_MAX];
  char toBuffer[PATH_MAX];
  const char* from = trace >= 0 ? inDirectory(aFrom, fromBuffer) : NULL;
  const char* to = trace >= 0 ? inDirectory(aTo, toBuffer) : NULL;
  int result = call(aFrom, aTo);
  if (result == 0 && from && to)
    record('R', from, 0, to, strlen(to));
  return result;
}

/* mv renames by renameat2. */
int renameat2(int aFromDirectory, const char* aFrom, int aToDirectory, const char* aTo, unsigned aFlags)
{
  start();
  int (*call)(int, const char*, int, const char*, unsigned) = real("renameat2");
  char fromFull[PATH_MAX];
  char toFull[PATH_MAX];
  char fromBuffer[PATH_MAX];
  char toBuffer[PATH_MAX];
  const char* fromPath = atPath(aFromDirectory, aFrom, fromFull);
  const char* toPath = atPath(aToDirectory, aTo, toFull);
  const char* from = trace >= 0 ? inDirectory(fromPath, fromBuffer) : NULL;
  const char* to = trace >= 0 ? inDirectory(toPath, toBuffer) : NULL;
  int result = call(aFromDirectory, aFrom, aToDirectory, aTo, aFlags);
  if (result == 0 && from && to)
    record('R', from, 0, to, strlen(to));
  return result;
}

int renameat(int aFromDirectory, const char* aFrom, int aToDirectory, const char* aTo)
{
  return renameat2(aFromDirectory, aFrom, aToDirectory, aTo, 0);
}
