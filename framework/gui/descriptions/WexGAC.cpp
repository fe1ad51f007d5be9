/*
 * Keeps the group lists that decide who may see an object and who may edit it. ReadSource fills
 * them from "gac" and "egac" entries, one group per entry, and records in TheCntrFlag which keys
 * were met and whether a star opened the right to everybody. HasAccess and HasEditRights each pass
 * their pair of lists to Decide, which checks the current user's membership. The two rights are
 * worked out separately.
 */
#include "WexGAC.h"

#include "WexDescrGroup.h"
#include "WexMonitor.h"
#include "WexSetupManager.h"
#include "WexTokenDefs.h"

#include "OrkSaveDevice.h"
#include "OrkUtil.h"
#include "QamLexStream.h"

ORK_PERSISTENT_NAMES(WexGAC, OrkPersistent)

void WexGAC::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexGAC");
  OrkPersistent::Attributes(aDevice);
  // Written ahead of the lists and the flag; the order of these calls is the layout of the record.
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheInclGroups", TheInclGroups);
  aDevice.Attribute("TheExclGroups", TheExclGroups);
  aDevice.Attribute("TheEditInclGroups", TheEditInclGroups);
  aDevice.Attribute("TheEditExclGroups", TheEditExclGroups);
  aDevice.Attribute("TheCntrFlag", TheCntrFlag);
  aDevice.EndClass();
}

bool WexGAC::IsKeyword(QamLexStream& aStream, const char* aKey)
{
  // The text is fetched only for an identifier, so other tokens simply do not match.
  if (!WexIsTokenOf(aStream, TokIdent))
    return false;
  OrkDString text;
  aStream.GetText(text);
  return text == aKey;
}

// Returns false when the current token is neither key, which leaves the entry to the caller.
bool WexGAC::ReadSource(QamLexStream& aStream)
{
  if (IsKeyword(aStream, "gac"))
    ReadGroup(aStream, TheInclGroups, TheExclGroups, Everybody, GacKey);
  else if (IsKeyword(aStream, "egac"))
    ReadGroup(aStream, TheEditInclGroups, TheEditExclGroups, EverybodyEdits, EgacKey);
  else
    return false;
  // Reached only after a key was read, so the "no key" mark no longer holds.
  TheCntrFlag &= ~NoKey;
  return true;
}

// Reads one value after the key: "gac = ops" includes a group, "gac = !guests" excludes one, and
// "gac = *" sets the star bit. Repeated entries add to the lists.
void WexGAC::ReadGroup(QamLexStream& aStream, OrkDStringOrkPersArray& aIncl, OrkDStringOrkPersArray& aExcl,
                       short aStar, short aKey)
{
  aStream.Next(TokEqual);
  aStream.Next();
  OrkDString group;
  if (aStream.IsChar() && aStream.GetChar() == '!') {
    if (aStream.Next(TokIdent)) {
      aStream.GetText(group);
      aExcl.Append(group);
    }
  } else if (aStream.IsChar() && aStream.GetChar() == '*') {
    TheCntrFlag |= aStar;
  } else if (WexIsTokenOf(aStream, TokIdent)) {
    aStream.GetText(group);
    aIncl.Append(group);
  } else {
    aStream.Error("Check syntax.");
  }
  aStream.Next(TokEOA);
  TheCntrFlag |= aKey;
}

// Exclusions are tried first and inclusions second, and the later match wins. With "*", "!guests"
// and "ops", a user in guests alone is refused, one in both groups is admitted, and one in neither
// keeps the starting answer, true.
bool WexGAC::Decide(bool aStart, OrkDStringOrkPersArray& aExcl, OrkDStringOrkPersArray& aIncl)
{
  OrkDString user;
  OrkUtilUserName(user);
  bool answer = aStart;
  struct List {
    OrkDStringOrkPersArray& groups;
    bool member;
  } lists[] = {{aExcl, false}, {aIncl, true}};
  for (List& list : lists) {
    for (int i = 0; i < list.groups.Size(); i++) {
      WexDescrGroupOrkHandle group;
      if (!WexDescrGroup::Find(list.groups[i], group)) {
        // An undefined group is reported and counts as no match; the search goes on with the next
        // name.
        WexError("Group %s not defined...", static_cast<const char*>(list.groups[i]));
        continue;
      }
      if (group->HasUser(user)) {
        answer = list.member;
        // Leaves only the inner loop, so the inclusion list is still searched after an exclusion
        // has matched.
        break;
      }
    }
  }
  return answer;
}

bool WexGAC::HasAccess()
{
  // The lists count only while the setup manager exists and has group checking active; otherwise
  // the answer is yes.
  if (!WexSetupMgr || !WexSetupMgr->IsGACActive())
    return true;
  bool answer = Decide(TheCntrFlag & Everybody, TheExclGroups, TheInclGroups);
  WexTrace(4, "Enter WexGAC::HasAccess(%d)", answer);
  return answer;
}

bool WexGAC::HasEditRights()
{
  if (!WexSetupMgr || !WexSetupMgr->IsGACActive())
    return true;
  WexTrace(4, "Enter WexGAC::HasEditRights( )");
  // Starts from the star of "egac", not that of "gac", and does not consult HasAccess.
  bool answer = Decide(TheCntrFlag & EverybodyEdits, TheEditExclGroups, TheEditInclGroups);
  WexTrace(4, "Enter WexGAC::HasEditRights(%d)", answer);
  return answer;
}
