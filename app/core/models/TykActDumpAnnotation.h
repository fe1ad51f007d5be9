// Writes the day comments of the weeks it is run over: one block
// "TykMdlAnnotation" per day of the period with a comment, the day's date
// (YYMMDD) as its text and the comment as its "Remark".
#ifndef TYKACTDUMPANNOTATION_H
#define TYKACTDUMPANNOTATION_H

#include "TykActDump.h"
#include "TykMdlWeek.h"

class TykActDumpAnnotation : public TykActDump
{
public:
  TykActDumpAnnotation();
  ~TykActDumpAnnotation() override;
  // A week that is not loaded is read into the copy, as a dump reads every
  // week once.
  bool Execute(OrkHandle& aObj) override;

protected:
  void Write(OrkHandle& aObj) override;

private:
  TykMdlWeek TheCopy;
};

#endif
