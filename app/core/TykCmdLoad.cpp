#include "TykCmdLoad.h"

#include "OrkArgs.h"
#include "OrkDatabase.h"
#include "OrkInStream.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "QamRestoreStream.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdLoad, "load", "Loads zemtra database contents.",
                     "This command loads all time information from text file into the DB.\n"
                     "See also command dump.\n"
                     "Argument is the text file name.\n"
                     "Usage: load <file-name>");

namespace {
// What one section of a dump holds: items of one type in one library.
struct TykLoadSection
{
  const char* TheType;
  const char* TheIllegal;
  const char* TheUpdate;
  const char* TheCreate;
};

// Objects kept in memory between the items of a load, besides those with
// records this long or longer (the lists that every item adds to).
const int TheHeldObjects = 20000;
const int TheCollectionBytes = 1024;

const TykLoadSection ThePersons = {"TykMdlPerson", "Illegal object in Person section...\n",
                                   "Update person: %s\n", "Create person: %s\n"};
const TykLoadSection TheProjects = {"TykMdlProject", "Illegal object in Projects section...\n",
                                    "Update project: %s\n", "Create project: %s\n"};

// Finds the library item named by the block's text, or creates it; false
// for a block of another type or a name the library refuses.
bool EnterItem(const TykLoadSection& aSection, const OrkDString& aBlockName, const OrkDString& aId,
               WexModelOrkHandle& aLibrary, OrkHandle& aItem, TykCmdLoad::Log aLog, bool& aCreated)
{
  aCreated = false;
  if (aBlockName == aSection.TheType && aLibrary->GetLibItemQuiet(aId, aItem)) {
    aLog(aSection.TheUpdate, (const char*)aId);
    return true;
  }
  if (aBlockName == aSection.TheType) {
    aItem.NewObject(aSection.TheType, *aLibrary.Database());
    if (aLibrary->AddLibItemQuiet(aId, aItem)) {
      aLog(aSection.TheCreate, (const char*)aId);
      aCreated = true;
      return true;
    }
    aItem.DeleteObject();
  }
  aLog("%s", aSection.TheIllegal);
  return false;
}

// Every item block of the section, in file order, each left before the
// next is entered.
template <class Handle, class Loader>
void LoadSection(QamRestoreStream& aStream, const TykLoadSection& aSection, WexModelOrkHandle& aLibrary,
                 TykCmdLoad::Log aLog, const Loader& aLoad)
{
  OrkDString name;
  OrkDString id;
  while (aStream.NextBlock(name, id)) {
    // The items before are written and leave memory: a whole year is one
    // transaction, but only a few items' objects are held at a time.
    aLibrary.Database()->UnloadObjects(TheHeldObjects, TheCollectionBytes);
    Handle item;
    bool created = false;
    if (EnterItem(aSection, name, id, aLibrary, item, aLog, created))
      aLoad(item, created);
    aStream.EndBlock();
  }
}
} // namespace

int TykCmdLoad::Execute(OrkArgs& aArgs)
{
  OrkDString fileName;
  aArgs.GetString("Load file (zemtra.dmp): ", fileName, "zemtra.dmp");
  QamRestoreStream stream;
  if (!stream.Open(fileName)) {
    OrkIofPrintf("Cannot open input file %s.\n", (const char*)fileName);
    return 1;
  }
  if (!CheckDump(stream, fileName))
    return 1;
  OrkTransaction transaction(TykTimeDB);
  OrkDString text;
  if (stream.BeginBlock("Persons", text)) {
    LoadPersons(stream, OrkIofPrintf, [&stream](TykMdlPersonOrkHandle& aPerson, bool) { aPerson->Load(stream); });
    stream.EndBlock();
  }
  if (stream.BeginBlock("Projects", text)) {
    LoadProjects(stream, OrkIofPrintf);
    stream.EndBlock();
  }
  stream.EndBlock();
  return transaction.Commit() ? 2 : 1;
}

// The parse has read the whole file before anything is loaded: a file
// that breaks off halfway is refused as a whole.
bool TykCmdLoad::CheckDump(QamRestoreStream& aStream, const OrkDString& aFileName)
{
  OrkDString text;
  if (aStream.IsOk() && aStream.BeginBlock("TramvokDump", text))
    return true;
  if (aStream.IsOk())
    OrkIofPrintf("Error in %s line %d.\n", (const char*)aFileName, OuterBlockLine(aFileName));
  OrkIofPrintf("Cannot interprete input-file...\n");
  return false;
}

int TykCmdLoad::OuterBlockLine(const OrkDString& aFileName)
{
  OrkInStream file;
  file.Open(aFileName);
  for (int line = 1; file.ReadLine(); line++) {
    OrkDString text;
    file.GetLine(text);
    const char* at = text;
    while (*at == ' ' || *at == '\t')
      at++;
    if (*at == '%')
      return line;
  }
  return 1;
}

void TykCmdLoad::LoadPersons(QamRestoreStream& aStream, Log aLog, const PersonLoader& aLoad)
{
  WexModelOrkHandle library;
  TykMdlPerson::GetPersonLib(library);
  LoadSection<TykMdlPersonOrkHandle>(aStream, ThePersons, library, aLog, aLoad);
}

void TykCmdLoad::LoadProjects(QamRestoreStream& aStream, Log aLog)
{
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  LoadSection<TykMdlProjectOrkHandle>(aStream, TheProjects, library, aLog,
                                      [&aStream](TykMdlProjectOrkHandle& aProject, bool) { aProject->Load(aStream); });
}
