// Files held whole in memory: read at open, written back whole at close.
// A storage takes its data file from here when it is opened in memory; its
// log stays on the disk.
#ifndef ORKMEMORYFILES_H
#define ORKMEMORYFILES_H

#include "OrkFileMaker.h"

class OrkMemoryFiles : public OrkFileMaker
{
public:
  OrkBinFile* MakeFile() override;
};

#endif
