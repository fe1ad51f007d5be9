// Files read and written in place on the disk: what a storage takes unless
// it is given other files.
#ifndef ORKDISKFILES_H
#define ORKDISKFILES_H

#include "OrkFileMaker.h"

class OrkDiskFiles : public OrkFileMaker
{
public:
  OrkBinFile* MakeFile() override;
};

#endif
