// Scans any input with the predefined token kinds, in an order and with
// ignored kinds chosen by the first bytes, driving Next, Check and GetText.
#include "FuzzInput.h"
#include "OrkIof.h"
#include "QamLexStream.h"
#include "QamTokenDefs.h"

#include <cstdint>

namespace {
const QamToken* const Kinds[] = {&TokNewLine,  &TokUndefined,  &TokReal,     &TokInt,       &TokIdent,
                                 &TokWhiteSpace, &TokDQString, &TokSQString, &TokABQString, &TokHComment,
                                 &TokEComment, &TokCppComment, &TokTRUE,     &TokFALSE};
const int KindCount = sizeof Kinds / sizeof Kinds[0];
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
  if (aSize < 2)
    return 0;
  unsigned order = aData[0];
  unsigned ignored = aData[1];
  QamLexStream lex;
  lex.SetErrorFunction(FuzzQuietErrors);
  if (!lex.Open(FuzzInputFile(aData + 2, aSize - 2)))
    return 0;
  for (int i = 0; i < KindCount; i++) {
    const QamToken* kind = Kinds[(i + order) % KindCount];
    if (ignored & (1u << (i % 8)) && kind != &TokIdent)
      lex.IgnToken(kind);
    else
      lex.AddToken(kind);
  }
  OrkDString text;
  QamToken token;
  int steps = 0;
  while (lex.Scan()) {
    lex.GetText(text);
    lex.GetToken(token);
    token.Print(text);
    steps++;
  }
  // The checked steps of a client, which end at the first mismatch.
  QamLexStream checked;
  checked.SetErrorFunction(FuzzQuietErrors);
  checked.Open(FuzzInputFile(aData + 2, aSize - 2));
  checked.AddToken(&TokIdent);
  checked.IgnToken(&TokWhiteSpace);
  while (checked.Next() && (checked.IsChar() ? checked.Check(';') : checked.Check(TokIdent)))
    checked.GetText(text);
  return steps >= 0 ? 0 : 1;
}
