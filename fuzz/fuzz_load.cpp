// Loads any input as a dump into a fresh scratch time database, as the
// load command does; then opens the committed database again and dumps it:
// what a load stores must read back. A fatal stop is an accepted end.
#include "FuzzInput.h"
#include "FuzzScratch.h"
#include "OrkCmdManager.h"
#include "OrkDatabase.h"
#include "OrkStatus.h"
#include "QamSaveStream.h"
#include "TykCmdDump.h"
#include "OrkTransaction.h"
#include "TykUtil.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
  FuzzQuietOutput();
  FuzzThrowOnStop();
  std::string command = std::string("load ") + FuzzInputFile(aData, aSize);
  std::string base = FuzzScratchDatabase("load");
  OrkStatus status;
  FuzzRequire(TykTimeDB.CreateDB(base.c_str(), status, 230), "scratch database created", base);
  TykSetCurrentUser("");
  try {
    OrkGlobalCmdManager.Execute(command.c_str());
    TykTimeDB.Close();
    FuzzRequire(TykTimeDB.OpenDB(base.c_str(), status), "a loaded database opens", base);
    QamSaveStream stream;
    if (stream.Open("/dev/null", nullptr)) {
      OrkTransaction transaction(TykTimeDB);
      TykCmdDump::WriteDump(stream);
    }
    stream.Close();
  } catch (const FuzzStop&) {
  }
  FuzzCloseQuietly(TykTimeDB);
  return 0;
}
