// Parses any input as a file of the block text format and walks whatever
// tree it gave, asking every kind of value on the way.
#include "FuzzInput.h"
#include "QamRestoreStream.h"

#include <cstdint>

namespace {
const char* const Names[] = {"a", "x", "Name", "Value", "TheArraySize", "ArrayElement"};

void ReadValues(QamRestoreStream& aRestore)
{
  for (const char* name : Names) {
    bool b;
    char c;
    short s;
    int i;
    long l;
    float f;
    double d;
    OrkDString text;
    aRestore.Get(name, b);
    aRestore.Get(name, c);
    aRestore.Get(name, s);
    aRestore.Get(name, i);
    aRestore.Get(name, l);
    aRestore.Get(name, f);
    aRestore.Get(name, d);
    aRestore.Get(name, text);
  }
}

void Walk(QamRestoreStream& aRestore)
{
  ReadValues(aRestore);
  OrkDString name;
  OrkDString text;
  while (aRestore.NextBlock(name, text)) {
    Walk(aRestore);
    aRestore.EndBlock();
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
  QamRestoreStream restore;
  restore.SetErrorFunction(FuzzQuietErrors);
  if (!restore.Open(FuzzInputFile(aData, aSize)))
    return 0;
  OrkDString name;
  OrkDString text;
  // Half-read trees are walked too: they must be safe even when unused.
  if (restore.NextBlock(name, text)) {
    Walk(restore);
    restore.EndBlock();
  }
  restore.BeginBlock("a", text);
  return 0;
}
