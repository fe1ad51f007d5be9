// Writes a resource block: "TykMdlResource" with the four resource entries.
#ifndef TYKACTDUMPRESOURCE_H
#define TYKACTDUMPRESOURCE_H

#include "TykActDump.h"

class TykMdlResourceOrkHandle;

class TykActDumpResource : public TykActDump
{
public:
  TykActDumpResource();
  ~TykActDumpResource() override;

  // All four entries, always.
  static void WriteResource(QamSaveStream& aStream, TykMdlResourceOrkHandle& aResource);

protected:
  void Write(OrkHandle& aObj) override;
};

#endif
