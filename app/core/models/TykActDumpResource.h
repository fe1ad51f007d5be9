// Writes a resource block: "TykMdlResource" with the four resource entries.
#ifndef TYKACTDUMPRESOURCE_H
#define TYKACTDUMPRESOURCE_H

#include "TykActDump.h"

class TykActDumpResource : public TykActDump
{
public:
  TykActDumpResource();
  ~TykActDumpResource() override;

protected:
  void Write(OrkHandle& aObj) override;
};

#endif
