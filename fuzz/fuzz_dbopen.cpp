// Opens any input as the data file of a database, read-only or else forced
// as it is, and reads all that is reachable: the header, the master object,
// the chain of stored objects with their attributes, names and links (first
// from the kept bytes, then built). A damaged
// file must be refused or reported (a fatal stop is accepted).
#include "FuzzScratch.h"
#include "OrkAssociable.h"
#include "OrkDatabase.h"
#include "OrkMasterObject.h"
#include "OrkStatus.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
const OrkAssocDescr TheProbe("WexAssocParent", asMany, "WexAssocChild", asMany);

void WriteFile(const std::string& aPath, const uint8_t* aData, size_t aSize)
{
  FILE* file = fopen(aPath.c_str(), "wb");
  if (!file || (aSize > 0 && fwrite(aData, 1, aSize, file) != aSize))
    abort();
  fclose(file);
}

void ReadAll(OrkDatabase& aDatabase)
{
  aDatabase.StartTransaction();
  OrkMasterObjectOrkHandle master;
  aDatabase.MasterObj(master);
  OrkDString problem;
  if (!master.IsNull() && master->CheckChain(problem)) {
    OrkHandle object;
    for (master->FirstObject(object); !object.IsNull(); master->NextObject(object)) {
      object->IsOfType("OrkNameable");
      OrkDString name;
      aDatabase.GetName(master, name, object);
      if (object->IsOfType("OrkAssociable")) {
        OrkAssociableOrkHandle linked(object);
        std::vector<long> addresses;
        linked->GetAssocAddresses(TheProbe, addresses);
        linked->NumberOfAssocs(TheProbe);
        linked->NumberOfNames();
      }
    }
  }
  aDatabase.CommitTransaction();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
  FuzzQuietOutput();
  FuzzThrowOnStop();
  std::string base = FuzzScratchDatabase("dbopen");
  WriteFile(base + ".db", aData, aSize);
  OrkDatabase database;
  OrkStatus status;
  try {
    if (database.OpenDB(base.c_str(), status, Ork_ReadOnly) || database.OpenDB(base.c_str(), status, Ork_WriteForced))
      ReadAll(database);
  } catch (const FuzzStop&) {
  }
  FuzzCloseQuietly(database);
  return 0;
}
