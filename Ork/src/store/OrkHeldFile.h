// A binary file whose bytes this object holds in memory, whole or over
// the file below: a write never waits to be gathered, and cutting the file
// back is cutting what is held.
#ifndef ORKHELDFILE_H
#define ORKHELDFILE_H

#include "OrkBinFile.h"

class OrkHeldFile : public OrkBinFile
{
public:
  bool CutBack(long aLength) override { return Truncate(aLength); }
  void Flush() override {}
};

#endif
