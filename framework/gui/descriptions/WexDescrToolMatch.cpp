/*
 * Reads which model classes a tool handles and tests models against them. The two public matchers
 * turn away a null handle and then share one template, which accepts a model whose class name is
 * listed or which is of a listed type. The exact flag tells the caller whether the class name
 * itself was found.
 */
#include "WexDescrToolMatch.h"

#include "WexObject.h"
#include "WexTokenDefs.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_STORED_CLASS(WexDescrToolMatch, WexDescr);

void WexDescrToolMatch::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrToolMatch");
  WexDescr::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheToolName", TheToolName);
  aDevice.Attribute("TheModelTypes", TheModelTypes);
  aDevice.Attribute("TheWrpType", TheWrpType);
  aDevice.Attribute("TheMenuEntry", TheMenuEntry);
  aDevice.EndClass();
}

bool WexDescrToolMatch::ReadSource(QamLexStream& aStream)
{
  // The closing token is left unread for the caller, as the loop tests it before taking a key.
  while (aStream.IsOk() && aStream.IsToken() && !WexIsTokenOf(aStream, TokEnd) &&
         !WexIsTokenOf(aStream, TokIndWid)) {
    OrkDString type;
    if (IsKey(aStream, "ToolName")) {
      ReadIdent(aStream, TheToolName);
    } else if (IsKey(aStream, "ModelType")) {
      ReadIdent(aStream, type);
      // ModelType may be repeated, each time adding one class; a name that failed to read is not
      // added.
      if (aStream.IsOk())
        TheModelTypes.Append(type);
    } else if (IsKey(aStream, "WrpType")) {
      ReadIdent(aStream, TheWrpType);
    } else if (IsKey(aStream, "MenuEntry")) {
      ReadString(aStream, TheMenuEntry);
    } else {
      return false;
    }
    aStream.Next();
  }
  return true;
}

template <class Object>
bool WexDescrToolMatch::MatchesObject(const Object& aModel, bool& aExact) const
{
  aExact = false;
  bool result = false;
  // The whole list is walked even after a hit, because an exact match may follow a looser one.
  // With the types "Base", "Derived" and a model of class Derived, the first entry sets only the
  // result and the second sets aExact.
  for (int i = 0; i < TheModelTypes.Size(); i++) {
    if (TheModelTypes[i] == aModel.ClassName()) {
      aExact = true;
      result = true;
    } else if (aModel.IsOfType(TheModelTypes[i])) {
      result = true;
    }
  }
  return result;
}

bool WexDescrToolMatch::Matches(OrkHandle& aModel, bool& aExact) const
{
  // Cleared here as well, since a null model never reaches MatchesObject and would leave the
  // caller's flag as it was.
  aExact = false;
  return !aModel.IsNull() && MatchesObject(*aModel.operator->(), aExact);
}

bool WexDescrToolMatch::MatchesTModel(WexHandle& aModel, bool& aExact) const
{
  aExact = false;
  return !aModel.IsNull() && MatchesObject(*aModel.operator->(), aExact);
}
