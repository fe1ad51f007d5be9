// Which tool, on a wrapper of which class, edits models of given classes.
#ifndef WEXDESCRTOOLMATCH_H
#define WEXDESCRTOOLMATCH_H

#include "WexDescr.h"

class WexDescrToolMatch : public WexDescr
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  bool ReadSource(QamLexStream& aStream) override;

  // A listed type equal to the model's class (exact) or one the model is of.
  bool Matches(OrkHandle& aModel, bool& aExact) const;
  bool MatchesTModel(WexHandle& aModel, bool& aExact) const;
  void GetToolName(OrkDString& aOut) const { aOut = TheToolName; }
  void GetWrpType(OrkDString& aOut) const { aOut = TheWrpType; }
  void GetMenuEntry(OrkDString& aOut) const { aOut = TheMenuEntry; }

private:
  template <class Object>
  bool MatchesObject(const Object& aModel, bool& aExact) const;

  OrkDString TheToolName;
  OrkDString TheWrpType;
  OrkDString TheMenuEntry;
  OrkDStringOrkPersArray TheModelTypes;
};

ORK_DECLARE_HANDLE(WexDescrToolMatch, WexDescrOrkHandle);

#endif
