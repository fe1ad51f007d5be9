// Splits any input as a command line, then takes options and values from it.
#include "OrkArgs.h"
#include "OrkIof.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
  // Never ask: a prompt would wait for standard input.
  OrkIofSetBatch();
  std::string line(reinterpret_cast<const char*>(aData), aSize);
  OrkArgs args;
  int count = args.ParseLine(line.c_str());
  OrkDString value;
  args.HasOption("-x");
  args.GetOption("-lf", value);
  args.GetInt("n", 0);
  args.GetString("s", value, nullptr);
  args.Parse(line.c_str(), false);
  OrkDStringOrkList rest;
  args.GetRest(rest);
  return count >= -1 ? 0 : 1;
}
