/*
 * Hands out a new, unopened OrkMemBinFile for each request.
 */
#include "OrkMemoryFiles.h"

#include "OrkMemBinFile.h"

OrkBinFile* OrkMemoryFiles::MakeFile()
{
  return new OrkMemBinFile;
}
