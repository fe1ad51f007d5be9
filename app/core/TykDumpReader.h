// Reads the entries of a person or project block of a dump or export file
// back into the models. The caller enters the block before and leaves it
// after. Every problem of a single entry is reported and that entry is
// skipped; reading goes on with the next block.
#ifndef TYKDUMPREADER_H
#define TYKDUMPREADER_H

class OrkDString;
class QamRestoreStream;
class TykMdlPersonOrkHandle;
class TykMdlProjectOrkHandle;

class TykDumpReader
{
public:
  // An absent entry leaves its field unchanged; the password is taken in
  // its encoded form.
  static void LoadPerson(QamRestoreStream& aStream, TykMdlPersonOrkHandle& aPerson);
  // The entries, the resources and the time records of the project; the
  // counts of loaded and discarded records are reported.
  static void LoadProject(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject);

private:
  static void LoadProjectEntries(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject);
  static void LoadResources(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject);
  static void LoadResource(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject);
  static void LoadTimeRecs(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject);
  // 1 loaded, -1 discarded, 0 neither (no hours).
  static int LoadTimeRec(QamRestoreStream& aStream, TykMdlProjectOrkHandle& aProject);
  // The type of a letter n, o or p; -1 for anything else.
  static int TypeOfLetter(const OrkDString& aLetter);
};

#endif
