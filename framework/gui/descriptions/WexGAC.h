// Group access of one description: which user groups may see a tool or
// widget ("gac" keys) and which may edit through it ("egac" keys). While
// access control is off in the settings, everybody may do everything.
#ifndef WEXGAC_H
#define WEXGAC_H

#include "OrkPersArray.h"
#include "OrkPersistent.h"

class QamLexStream;

class WexGAC : public OrkPersistent
{
  ORK_PERSISTENT_DECLARE;

public:
  WexGAC() = default;
  WexGAC(const WexGAC&) = delete;
  WexGAC& operator=(const WexGAC&) = delete;
  void Attributes(OrkSaveDevice& aDevice) override;

  // Reads one "gac" or "egac" key; false (nothing read) for any other key.
  bool ReadSource(QamLexStream& aStream);
  static bool IsKeyword(QamLexStream& aStream, const char* aKey);
  // A member of an included group is admitted even when also excluded.
  bool HasAccess();
  bool HasEditRights();
  bool HasGacKey() const { return TheCntrFlag & GacKey; }
  bool HasEgacKey() const { return TheCntrFlag & EgacKey; }
  bool IsDefault() const { return TheCntrFlag & NoKey; }

private:
  enum Flags : short { Everybody = 1, EverybodyEdits = 2, NoKey = 4, GacKey = 8, EgacKey = 16 };

  void ReadGroup(QamLexStream& aStream, OrkDStringOrkPersArray& aIncl, OrkDStringOrkPersArray& aExcl,
                 short aStar, short aKey);
  // The answer of the lists for the real user, starting from the star.
  static bool Decide(bool aStart, OrkDStringOrkPersArray& aExcl, OrkDStringOrkPersArray& aIncl);

  OrkDStringOrkPersArray TheInclGroups;
  OrkDStringOrkPersArray TheExclGroups;
  OrkDStringOrkPersArray TheEditInclGroups;
  OrkDStringOrkPersArray TheEditExclGroups;
  short TheCntrFlag = NoKey;
};

#endif
