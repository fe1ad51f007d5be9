// Writes a person block: "TykMdlPerson" with the login as its text.
#ifndef TYKACTDUMPPERSON_H
#define TYKACTDUMPPERSON_H

#include "TykActDump.h"

class TykActDumpPerson : public TykActDump
{
public:
  TykActDumpPerson();
  ~TykActDumpPerson() override;

protected:
  void Write(OrkHandle& aObj) override;
};

#endif
