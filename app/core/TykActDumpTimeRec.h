// Writes a time-record block for each valid record that the selection
// takes: the user's own (or everybody's) records within the period.
#ifndef TYKACTDUMPTIMEREC_H
#define TYKACTDUMPTIMEREC_H

#include "TykActDump.h"

class TykMdlTimeRecOrkHandle;

class TykActDumpTimeRec : public TykActDump
{
public:
  TykActDumpTimeRec();
  ~TykActDumpTimeRec() override;

protected:
  void Write(OrkHandle& aObj) override;

private:
  bool IsSelected(TykMdlTimeRecOrkHandle& aRecord);
};

#endif
