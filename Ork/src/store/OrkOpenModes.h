// How a database file is opened, and whether it is worked on in place or in
// memory. The numeric values are part of the stored format of callers.
#ifndef ORKOPENMODES_H
#define ORKOPENMODES_H

enum OrkOpenModes {
  // Reading and writing; takes the lock; any version is accepted.
  Ork_Write = 0,
  // As Ork_Write, but only files of the current version are opened.
  Ork_WriteExactVersion = 1,
  // Reading only: no lock, no log, the file is never written.
  Ork_ReadOnly = 2,
  // As Ork_Write, but a damaged file is still opened as it is.
  Ork_WriteForced = 3
};

enum OrkMemoryType {
  // Read and written in place.
  Ork_OnDisk = 0,
  // Read whole at open, written back whole at close; no before-image log.
  Ork_InMemory = 1
};

#endif
