#include "TykCmdLoad.h"

#include "OrkArgs.h"
#include "OrkDatabase.h"
#include "OrkInStream.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "OrkTypedText.h"
#include "OrkUtil.h"
#include "QamRestoreStream.h"
#include "TykBackupBlocks.h"
#include "TykIdPerson.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykModelUtil.h"
#include "TykUtil.h"
#include "WexSetupManager.h"
#include "WexStatus.h"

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
  const char* TheItems;
  const char* TheIllegal;
  const char* TheUpdate;
  const char* TheCreate;
};

// Objects kept in memory between the items of a load, besides those with
// records this long or longer (the lists that every item adds to).
const int TheHeldObjects = 20000;
const int TheCollectionBytes = 1024;

const TykLoadSection ThePersons = {"TykMdlPerson", "persons", "Illegal object in Person section...\n",
                                   "Update person: %s\n", "Create person: %s\n"};
const TykLoadSection TheProjects = {"TykMdlProject", "projects", "Illegal object in Projects section...\n",
                                    "Update project: %s\n", "Create project: %s\n"};

// How a block of a section was entered.
enum class Entered { Item, Refused, Full };

// Finds the library item named by the block's text, or creates it;
// Refused for a block of another type or a name the library refuses, Full
// when a new item does not fit the library.
Entered EnterItem(const TykLoadSection& aSection, const OrkDString& aBlockName, const OrkDString& aId,
                  WexModelOrkHandle& aLibrary, OrkHandle& aItem, TykCmdLoad::Log aLog, bool& aCreated)
{
  aCreated = false;
  if (aBlockName == aSection.TheType && aLibrary->GetLibItemQuiet(aId, aItem)) {
    aLog(aSection.TheUpdate, (const char*)aId);
    return Entered::Item;
  }
  if (aBlockName == aSection.TheType && !aId.IsEmpty()) {
    OrkDString full = TykLibraryFullText(aLibrary, aSection.TheItems);
    if (!full.IsEmpty()) {
      aLog("%s\n", static_cast<const char*>(full));
      return Entered::Full;
    }
    aItem.NewObject(aSection.TheType, *aLibrary.Database());
    if (aLibrary->AddLibItemQuiet(aId, aItem)) {
      aLog(aSection.TheCreate, (const char*)aId);
      aCreated = true;
      return Entered::Item;
    }
    aItem.DeleteObject();
  }
  aLog("%s", aSection.TheIllegal);
  return Entered::Refused;
}

// Every item block of the section, in file order, each left before the
// next is entered; a refused block goes to aSkip. False, and the rest
// unread, when an item cannot be loaded (its library or project is full).
template <class Handle, class Loader, class Skipper>
bool LoadSection(QamRestoreStream& aStream, const TykLoadSection& aSection, WexModelOrkHandle& aLibrary,
                 TykCmdLoad::Log aLog, const Loader& aLoad, const Skipper& aSkip)
{
  OrkDString name;
  OrkDString id;
  bool loaded = true;
  while (loaded && aStream.NextBlock(name, id)) {
    // The items before are written and leave memory: a whole year is one
    // transaction, but only a few items' objects are held at a time.
    aLibrary.Database()->UnloadObjects(TheHeldObjects, TheCollectionBytes);
    Handle item;
    bool created = false;
    Entered entered = EnterItem(aSection, name, id, aLibrary, item, aLog, created);
    if (entered == Entered::Item)
      loaded = aLoad(item, created);
    else if (entered == Entered::Refused)
      aSkip();
    loaded = loaded && entered != Entered::Full;
    aStream.EndBlock();
  }
  return loaded;
}

// The person editor's text for web access without a password.
OrkDString NeedsPasswdText(const OrkDString& aLogin)
{
  WexStatusWexHandle status;
  status.Create("WexStatus");
  status->SetId(TykIdErrWebNeedsPasswd);
  status->AddParameter("PersonId", aLogin);
  OrkDString text;
  return status->GetText(text);
}

// A person block's access entries.
struct TykAccessEntries
{
  OrkDString ThePasswd;
  int TheFlag = 0;
  bool TheHasPasswd = false;
  bool TheHasFlag = false;
};

// The person editor's rules for a person's access, on a block's entries,
// which come as a pair (a block without either leaves both alone, an
// absent flag is off): a password is a hash the program can check, an
// empty one removes the web flag, and no web flag without a password.
// Each refused entry is named in a line.
void LoadAccess(const TykAccessEntries& aEntries, TykMdlPersonOrkHandle& aPerson, const OrkDString& aLogin,
                TykCmdLoad::Log aLog)
{
  if (!aEntries.TheHasPasswd && !aEntries.TheHasFlag)
    return;
  if (aEntries.TheHasPasswd && !aPerson->SetPasswdHash(aEntries.ThePasswd))
    aLog("Refused: Passwd of %s, which is no password hash this program can check.\n",
         static_cast<const char*>(aLogin));
  bool web = aEntries.TheFlag != 0;
  if (web && !aPerson->HasPasswd()) {
    aLog("Refused: CGIFlag of %s: %s\n", static_cast<const char*>(aLogin),
         static_cast<const char*>(NeedsPasswdText(aLogin)));
    web = false;
  }
  aPerson->SetCGIFlag(web);
}

// The password and the web flag are a person's access: a load takes them
// for a person it makes, for the loading login's own person, or from an
// administrator, as the person editor does. What it leaves is named.
void LoadPerson(QamRestoreStream& aStream, TykMdlPersonOrkHandle& aPerson, bool aCreated, bool aAdministrator,
                TykCmdLoad::Log aLog)
{
  OrkDString login, real;
  aPerson->UserId(login);
  OrkUtilUserName(real);
  aPerson->Load(aStream);
  TykAccessEntries entries;
  entries.TheHasPasswd = aStream.Get("Passwd", entries.ThePasswd);
  entries.TheHasFlag = aStream.Get("CGIFlag", entries.TheFlag);
  if (aCreated || aAdministrator || login == real) {
    LoadAccess(entries, aPerson, login, aLog);
    return;
  }
  if (!entries.TheHasPasswd && !entries.TheHasFlag)
    return;
  const char* fields = !entries.TheHasFlag ? "Passwd" : !entries.TheHasPasswd ? "CGIFlag" : "Passwd and CGIFlag";
  aLog("Left alone: %s of %s (only an administrator loads them for another person who exists).\n", fields,
       static_cast<const char*>(login));
}
} // namespace

int TykCmdLoad::Execute(OrkArgs& aArgs)
{
  OrkDString fileName;
  aArgs.GetString("Load file (zemtra.dmp): ", fileName, "zemtra.dmp");
  if (!MayLoad(OrkIofPrintf) || !TykTimeDB.CheckWritable("load"))
    return Failed;
  QamRestoreStream stream;
  if (!stream.Open(fileName)) {
    OrkIofPrintf("Cannot open input file %s.\n", (const char*)fileName);
    return Failed;
  }
  if (!CheckDump(stream, fileName))
    return Failed;
  OrkTransaction transaction(TykTimeDB);
  int discarded = 0;
  bool loaded = LoadContents(stream, OrkIofPrintf, discarded);
  stream.EndBlock();
  // What loaded stays; a partial load fails, so that a script sees it.
  return loaded && transaction.Commit() && discarded == 0 ? Done : Failed;
}

bool TykCmdLoad::MayLoad(Log aLog)
{
  return TykMayDoAdministratorsWork("load", aLog);
}

bool TykCmdLoad::LoadContents(QamRestoreStream& aStream, Log aLog, int& aDiscarded)
{
  OrkDString text;
  bool loaded = true;
  if (aStream.BeginBlock("Persons", text)) {
    WexModelOrkHandle library;
    TykMdlPerson::GetPersonLib(library);
    bool administrator = TykIsAdministrator();
    loaded = LoadSection<TykMdlPersonOrkHandle>(
        aStream, ThePersons, library, aLog,
        [&](TykMdlPersonOrkHandle& aPerson, bool aCreated) {
          LoadPerson(aStream, aPerson, aCreated, administrator, aLog);
          return true;
        },
        [] {});
    aStream.EndBlock();
  }
  if (loaded && aStream.BeginBlock("Projects", text)) {
    WexModelOrkHandle library;
    TykMdlProject::GetProjectLib(library);
    loaded = LoadSection<TykMdlProjectOrkHandle>(
        aStream, TheProjects, library, aLog,
        [&](TykMdlProjectOrkHandle& aProject, bool) { return aProject->Load(aStream, aDiscarded); },
        [&] { TykMdlProject::SkipLoad(aStream, aDiscarded); });
    aStream.EndBlock();
  }
  if (loaded)
    TykBackupBlocks::Load(aStream, aLog);
  if (aDiscarded > 0)
    aLog("%d time records discarded in all: the load is not whole.\n", aDiscarded);
  return loaded;
}

// The parse has read the whole file before anything is loaded: a file
// that breaks off halfway is refused as a whole.
bool TykCmdLoad::CheckDump(QamRestoreStream& aStream, const OrkDString& aFileName)
{
  OrkDString text;
  if (aStream.IsOk() && !IsLatin1File(aFileName))
    return false;
  if (aStream.IsOk() && aStream.BeginBlock("TramvokDump", text))
    return true;
  if (aStream.IsOk())
    OrkIofPrintf("Error in %s line %d.\n", (const char*)aFileName, OuterBlockLine(aFileName));
  OrkIofPrintf("Cannot interprete input-file...\n");
  return false;
}

bool TykCmdLoad::IsLatin1File(const OrkDString& aFileName)
{
  OrkInStream file;
  file.Open(aFileName);
  for (int line = 1; file.ReadLine(); line++) {
    OrkDString text, fault;
    file.GetLine(text);
    if (!OrkIsLatin1Text(text, fault)) {
      // The fault quotes the file's bytes, which are shown as they are.
      OrkIofPrintf("Not loaded: %s line %d ", static_cast<const char*>(aFileName), line);
      OrkIofPrintfAsIs("%s.\n", static_cast<const char*>(fault));
      return false;
    }
  }
  return true;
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
