// The enumeration words of description keys: each word stands for the value
// of the Motif constant it names.
#ifndef WEXWORDTABLE_H
#define WEXWORDTABLE_H

class QamLexStream;

struct WexWord {
  const char* word;
  int value;
};

// One table with the value of a word that is not in it and the source error
// that such a word raises.
struct WexWordTable {
  const WexWord* words;
  int count;
  int fallback;
  const char* message;
  bool anyCase;
};

#define WEX_WORD_TABLE(Words, Fallback, Message) \
  WexWordTable { Words, sizeof Words / sizeof Words[0], Fallback, Message, false }

// XmVERTICAL and XmHORIZONTAL, shared by the kinds with an orientation;
// the two differ in the fallback, the kind's default.
extern const WexWordTable WexOrientationVertical;
extern const WexWordTable WexOrientationHorizontal;

// After a key: "=", an identifier and ";". An unknown word is a source
// error; the field then holds the fallback.
void WexReadWord(QamLexStream& aStream, const WexWordTable& aTable, int& aOut);

// A key whose value is an integer, or a word of the table when one is given.
struct WexIntKey {
  const char* key;
  int* field;
  const WexWordTable* words;
};

// Reads the current key when it is one of the keys; false otherwise.
bool WexReadIntKey(QamLexStream& aStream, const WexIntKey* aKeys, int aCount);

template <int N>
bool WexReadIntKey(QamLexStream& aStream, const WexIntKey (&aKeys)[N])
{
  return WexReadIntKey(aStream, aKeys, N);
}

class OrkDString;
class WexCBDescr;

// Keys whose value is a text, a callback or a flag.
struct WexTextKey {
  const char* key;
  OrkDString* field;
};
struct WexCallbackKey {
  const char* key;
  WexCBDescr* field;
};
struct WexFlagKey {
  const char* key;
  bool* field;
};

bool WexReadKey(QamLexStream& aStream, const WexTextKey* aKeys, int aCount);
bool WexReadKey(QamLexStream& aStream, const WexCallbackKey* aKeys, int aCount);
bool WexReadKey(QamLexStream& aStream, const WexFlagKey* aKeys, int aCount);

template <class Key, int N>
bool WexReadKey(QamLexStream& aStream, const Key (&aKeys)[N])
{
  return WexReadKey(aStream, aKeys, N);
}

#endif
