// Writes a project block: "TykMdlProject" with the project id as its text,
// holding what the selection asks for: the project's entries and resources,
// its time records.
#ifndef TYKACTDUMPPROJECT_H
#define TYKACTDUMPPROJECT_H

#include "TykActDump.h"

class TykMdlProjectOrkHandle;

class TykActDumpProject : public TykActDump
{
public:
  TykActDumpProject();
  ~TykActDumpProject() override;

  // The closed flag is written only for a closed project, so that dumps of
  // open projects read the same as before the flag was dumped.
  static void WriteProject(QamSaveStream& aStream, TykMdlProjectOrkHandle& aProject,
                           const TykDumpSelection& aSelection);

protected:
  void Write(OrkHandle& aObj) override;

private:
  static void WriteEntries(QamSaveStream& aStream, TykMdlProjectOrkHandle& aProject);
};

#endif
