// Writes a project block: "TykMdlProject" with the project id as its text,
// holding what the selection asks for: the project's entries and resources,
// its time records.
#ifndef TYKACTDUMPPROJECT_H
#define TYKACTDUMPPROJECT_H

#include "TykActDumpTimeRec.h"

class TykActDumpProject : public TykActDump
{
public:
  TykActDumpProject();
  ~TykActDumpProject() override;
  // The records of the projects written so far.
  const TykActDumpTimeRec& Records() const { return TheRecords; }

protected:
  void Write(OrkHandle& aObj) override;

private:
  // One for all projects: the owners it has found hold for the next project.
  TykActDumpTimeRec TheRecords;
};

#endif
