// Opens a database read-only and closes it again, as a reader would that
// comes first after a crash: exit status 0 when the open succeeded. The
// power-loss test runs it before the program's own (writable) open.
#include "OrkFileStorage.h"
#include "OrkIof.h"
#include "OrkStatus.h"

#include <cstdio>

int main(int argc, char** argv)
{
  if (argc != 2) {
    fprintf(stderr, "usage: powerloss_open <database name without suffix>\n");
    return 2;
  }
  OrkIofSetBatch();
  OrkFileStorage storage;
  OrkStatus status;
  if (!storage.Open(argv[1], status, Ork_ReadOnly, Ork_OnDisk)) {
    fprintf(stderr, "read-only open refused: code %u\n", status.Code());
    return 1;
  }
  return storage.Close() ? 0 : 1;
}
