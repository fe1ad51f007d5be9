/*
 * Makes a new, separate OrkBinFile on the heap per call.
 */
#include "OrkDiskFiles.h"

#include "OrkBinFile.h"

OrkBinFile* OrkDiskFiles::MakeFile()
{
  return new OrkBinFile;
}
