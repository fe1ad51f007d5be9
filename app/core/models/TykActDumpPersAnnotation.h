// Writes the "Annotations" block of a person, the login as its text, with
// the day comments of the person's weeks.
#ifndef TYKACTDUMPPERSANNOTATION_H
#define TYKACTDUMPPERSANNOTATION_H

#include "TykActDump.h"

class TykActDumpPersAnnotation : public TykActDump
{
public:
  TykActDumpPersAnnotation();
  ~TykActDumpPersAnnotation() override;

protected:
  void Write(OrkHandle& aObj) override;
};

#endif
