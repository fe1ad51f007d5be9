/*
 * Fills the fields of a description from its source by table. A caller lists keys with pointers to
 * the fields they set; the first entry that matches the stream's current key has its value read
 * straight into its field. The result says whether a key was taken, so a caller can try one table
 * after another.
 */
#include "WexWordTable.h"

#include "WexCBDescr.h"
#include "WexDescr.h"

#include "OrkDString.h"
#include "QamLexStream.h"

#include <strings.h>

namespace {
const WexWord OrientationWords[] = {{"XmVERTICAL", 1}, {"XmHORIZONTAL", 2}};
} // namespace

const WexWordTable WexOrientationVertical = WEX_WORD_TABLE(OrientationWords, 1, "Unknown value for orientation.");
const WexWordTable WexOrientationHorizontal = WEX_WORD_TABLE(OrientationWords, 2, "Unknown value for orientation.");

void WexReadWord(QamLexStream& aStream, const WexWordTable& aTable, int& aOut)
{
  OrkDString word;
  WexDescr::ReadIdent(aStream, word);
  // After a failed read the field keeps its former value, and no second error is raised.
  if (!aStream.IsOk())
    return;
  for (int i = 0; i < aTable.count; i++) {
    const char* known = aTable.words[i].word;
    if (aTable.anyCase ? strcasecmp(word, known) == 0 : word == known) {
      aOut = aTable.words[i].value;
      return;
    }
  }
  // The fallback is stored along with the error, so the field holds a usable value even when the
  // caller goes on.
  aOut = aTable.fallback;
  aStream.Error(aTable.message);
}

bool WexReadIntKey(QamLexStream& aStream, const WexIntKey* aKeys, int aCount)
{
  for (int i = 0; i < aCount; i++) {
    if (!WexDescr::IsKey(aStream, aKeys[i].key))
      continue;
    if (aKeys[i].words)
      WexReadWord(aStream, *aKeys[i].words, *aKeys[i].field);
    else
      WexDescr::ReadInt(aStream, *aKeys[i].field);
    // True means that the key was taken, not that its value was good; a bad word shows in the
    // stream's error alone.
    return true;
  }
  return false;
}

namespace {
template <class Key, class Reader>
bool ReadKeyOf(QamLexStream& aStream, const Key* aKeys, int aCount, Reader aRead)
{
  for (int i = 0; i < aCount; i++) {
    if (WexDescr::IsKey(aStream, aKeys[i].key)) {
      aRead(*aKeys[i].field);
      return true;
    }
  }
  return false;
}
} // namespace

bool WexReadKey(QamLexStream& aStream, const WexTextKey* aKeys, int aCount)
{
  return ReadKeyOf(aStream, aKeys, aCount, [&](OrkDString& aOut) { WexDescr::ReadString(aStream, aOut); });
}

bool WexReadKey(QamLexStream& aStream, const WexCallbackKey* aKeys, int aCount)
{
  return ReadKeyOf(aStream, aKeys, aCount, [&](WexCBDescr& aOut) { aOut.ReadSource(aStream); });
}

bool WexReadKey(QamLexStream& aStream, const WexFlagKey* aKeys, int aCount)
{
  return ReadKeyOf(aStream, aKeys, aCount, [&](bool& aOut) { WexDescr::ReadBool(aStream, aOut); });
}
