#include "TykCmdLoad.h"

#include "OrkArgs.h"
#include "OrkDatabase.h"
#include "OrkFiles.h"
#include "OrkIof.h"
#include "OrkRefusal.h"
#include "OrkTransaction.h"
#include "OrkTypedText.h"
#include "OrkUtil.h"
#include "QamRestoreStream.h"
#include "TykBackupBlocks.h"
#include "TykDumpFormat.h"
#include "TykLoadReport.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykModelUtil.h"
#include "TykUtil.h"
#include "WexSetupManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

TYK_COMMAND_PROVIDER(TykCmdLoad, "load", "Loads zemtra database contents.",
                     "This command loads all time information from text file into the DB.\n"
                     "See also command dump.\n"
                     "Argument is the text file name.\n"
                     "Usage: load <file-name>");

namespace {
// What one section of a dump holds: items of one type in one library.
struct TykLoadSection
{
  // The rule of a new item's name; null when the library's own will do.
  OrkRefusal (*TheNameRule)(const OrkDString& aName);
  // The id a block's text names; null when it is the text.
  OrkDString (*TheIdOf)(const OrkDString& aText);
  // Whether the item's block can be taken, for an item that exists or one
  // the block would make, by the rules of the item's setters; asked before
  // anything is made.
  OrkRefusal (*TheBlockRule)(QamRestoreStream& aStream, const OrkDString& aId, bool aExists);
  // The row of an item's block.
  TykDumpRow TheBlock;
  const char* TheItems;
  // How the lines name an item: a format of its id.
  const char* TheWhat;
  const char* TheIllegal;
  const char* TheUpdate;
  const char* TheCreate;
};

// Objects kept in memory between the items of a load, besides those with
// records this long or longer (the lists that every item adds to). A time
// record's object takes a few kilobytes: 20,000 of them held a year of a
// small staff whole, three times its database's size.
const int TheHeldObjects = 2000;
// The items of the dump's sections (a person, a project with its time
// records) are parsed when they are entered, one at a time: the dump
// parsed whole takes several times its text.
const int TheItemDepth = 2;
const int TheCollectionBytes = 1024;

const TykLoadSection ThePersons = {TykMdlPerson::CheckLogin,
                                   nullptr,
                                   TykMdlPerson::CheckBlock,
                                   TykDumpRow::Person,
                                   "persons",
                                   "%s",
                                   "Illegal object in Person section...\n",
                                   "Update person: %s\n",
                                   "Create person: %s\n"};
const TykLoadSection TheProjects = {
    TykMdlProject::CheckId,
    TykMdlProject::IdOf,
    [](QamRestoreStream& aStream, const OrkDString&, bool) { return TykMdlProject::CheckBlock(aStream); },
    TykDumpRow::Project,
    "projects",
    "project %s",
    "Illegal object in Projects section...\n",
    "Update project: %s\n",
    "Create project: %s\n"};

// How a block of a section was entered.
enum class Entered { Item, Refused, Full };

// Finds the library item named by the block's text, or creates it;
// Refused for a block of another type, a name the section's rule or the
// library refuses, or a block the section's block rule refuses (items the
// loading login may not change among them; nothing is made then), Full
// when a new item does not fit the library.
Entered EnterItem(const TykLoadSection& aSection, QamRestoreStream& aStream, const OrkDString& aBlockName,
                  const OrkDString& aText, WexModelOrkHandle& aLibrary, OrkHandle& aItem, TykLoadReport& aReport,
                  bool& aCreated)
{
  aCreated = false;
  if (!TykDumpFormat::Is(aBlockName, aSection.TheBlock)) {
    aReport.Said("%s", aSection.TheIllegal);
    return Entered::Refused;
  }
  OrkDString id = aSection.TheIdOf != nullptr ? aSection.TheIdOf(aText) : aText;
  if (id != aText)
    aReport.Said("Taken as %s: the id \"%s\" without the blanks around it.\n", static_cast<const char*>(id),
                 static_cast<const char*>(aText));
  bool exists = aLibrary->GetLibItemQuiet(id, aItem);
  OrkRefusal taken = exists || aSection.TheNameRule == nullptr ? OrkRefusal() : aSection.TheNameRule(id);
  if (taken.IsRefused()) {
    aReport.Said("Not loaded: %s\n", static_cast<const char*>(taken.Text()));
    return Entered::Refused;
  }
  taken = aSection.TheBlockRule(aStream, id, exists);
  if (taken.IsRefused()) {
    OrkDString what;
    what.Format(aSection.TheWhat, static_cast<const char*>(id));
    aReport.Said("%s\n", static_cast<const char*>(TykBlockRefused(exists, what, taken)));
    return Entered::Refused;
  }
  if (exists) {
    aReport.Changed(aSection.TheUpdate, (const char*)id);
    return Entered::Item;
  }
  if (!id.IsEmpty()) {
    OrkRefusal room = TykLibraryRoom(aLibrary, aSection.TheItems);
    if (room.IsRefused()) {
      aReport.Said("%s\n", static_cast<const char*>(room.Text()));
      return Entered::Full;
    }
    aItem.NewObject(aItem.ClassName(), *aLibrary.Database());
    if (aLibrary->AddLibItemQuiet(id, aItem)) {
      aReport.Changed(aSection.TheCreate, (const char*)id);
      aCreated = true;
      return Entered::Item;
    }
    aItem.DeleteObject();
  }
  aReport.Said("%s", aSection.TheIllegal);
  return Entered::Refused;
}

// Every item block of the section, in file order, each left before the
// next is entered; a refused block goes to aSkip and is counted in
// the report's refused. False, and the rest unread, when an item cannot be loaded (its
// library or project is full).
template <class Handle, class Loader, class Skipper>
bool LoadSection(QamRestoreStream& aStream, const TykLoadSection& aSection, WexModelOrkHandle& aLibrary,
                 TykLoadReport& aReport, const Loader& aLoad, const Skipper& aSkip)
{
  OrkDString name;
  OrkDString id;
  bool loaded = true;
  while (loaded && aStream.NextBlock(name, id)) {
    // The items before are written and leave memory: a whole year is one
    // transaction, but only a few items' objects are held at a time.
    aLibrary.Database()->UnloadObjects(TheHeldObjects, TheCollectionBytes);
    // A write that failed leaves a database that takes no more changes:
    // the rest of the file would be read, and said loaded, for nothing.
    if (aLibrary.Database()->TakesChanges().IsRefused()) {
      aStream.EndBlock();
      return false;
    }
    Handle item;
    bool created = false;
    Entered entered = EnterItem(aSection, aStream, name, id, aLibrary, item, aReport, created);
    if (entered == Entered::Item)
      loaded = aLoad(item, created);
    else if (entered == Entered::Refused)
      aSkip();
    aReport.TheRefused += entered == Entered::Refused ? 1 : 0;
    loaded = loaded && entered != Entered::Full;
    aStream.EndBlock();
  }
  return loaded;
}

// A block changes only what it names; the person's CheckBlock took it. An entry
// that is no person's is said and left out.
void LoadPerson(QamRestoreStream& aStream, TykMdlPersonOrkHandle& aPerson, TykLoadReport& aReport)
{
  OrkDString login;
  aPerson->UserId(login);
  OrkDStringOrkTmpArray names;
  aStream.GetEntryNames(names);
  for (int i = 0; i < names.Size(); i++)
    if (!TykMdlPerson::IsDumpEntry(names[i]))
      aReport.Said("Ignored: %s of %s, which is no entry of a person block.\n",
                   static_cast<const char*>(names[i]), static_cast<const char*>(login));
  aPerson->Load(aStream);
}
} // namespace

int TykCmdLoad::Execute(OrkArgs& aArgs)
{
  OrkDString path;
  if (!aArgs.GetPath("Load file (zemtra.dmp): ", path, "zemtra.dmp") || !aArgs.TakesAll("load"))
    return Failed;
  OrkRefusal may = MayLoad();
  if (may.IsRefused())
    return Answer(may);
  if (!TykTimeDB.CheckWritable("load"))
    return Failed;
  QamRestoreStream stream;
  std::string text;
  if (!OpenDump(path, stream, text, OrkIofPrintf, OrkIofPrintfAsIs))
    return Failed;
  if (!CheckDump(stream, path, text))
    return Failed;
  // The stream holds its own copy of the text.
  std::string().swap(text);
  TykLoadReport report;
  // What loaded stays; a partial load fails, so that a script sees it.
  return LoadAndCommit(stream, OrkIofPrintf, report) && report.IsWhole() ? Done : Failed;
}

bool TykCmdLoad::LoadAndCommit(QamRestoreStream& aStream, Log aLog, TykLoadReport& aReport)
{
  OrkTransaction transaction(TykTimeDB);
  bool committed = LoadContents(aStream, aReport) && transaction.Commit();
  aStream.EndBlock();
  aReport.Tell(committed, aLog);
  return committed;
}

OrkRefusal TykCmdLoad::MayLoad()
{
  return TykMayDoAdministratorsWork("load");
}

bool TykCmdLoad::LoadContents(QamRestoreStream& aStream, TykLoadReport& aReport)
{
  OrkDString text;
  bool loaded = true;
  if (aStream.BeginBlock(TykDumpFormat::Name(TykDumpRow::Persons), text)) {
    WexModelOrkHandle library;
    TykMdlPerson::GetPersonLib(library);
    // A dump made by a set-user-id run of staff holds no hashes: the
    // persons it makes cannot log in on the web.
    int hashes = 0;
    int withoutWeb = 0;
    loaded = LoadSection<TykMdlPersonOrkHandle>(
        aStream, ThePersons, library, aReport,
        [&](TykMdlPersonOrkHandle& aPerson, bool aCreated) {
          LoadPerson(aStream, aPerson, aReport);
          OrkDString hash;
          hashes += aStream.Get(TykDumpFormat::Name(TykDumpRow::PersonPasswd), hash) ? 1 : 0;
          withoutWeb += aCreated && !aPerson->CGIFlag() ? 1 : 0;
          return true;
        },
        [] {});
    aStream.EndBlock();
    if (hashes == 0 && withoutWeb > 0)
      aReport.Changed("%d %s back without web access: the dump holds no password hashes.\n", withoutWeb,
                      withoutWeb == 1 ? "person comes" : "persons come");
  }
  if (loaded)
    TykBackupBlocks::MakeWeeks(aStream);
  if (loaded && aStream.BeginBlock(TykDumpFormat::Name(TykDumpRow::Projects), text)) {
    WexModelOrkHandle library;
    TykMdlProject::GetProjectLib(library);
    TykMdlProject::LoadedResources resources;
    loaded = LoadSection<TykMdlProjectOrkHandle>(
        aStream, TheProjects, library, aReport,
        [&](TykMdlProjectOrkHandle& aProject, bool) { return aProject->Load(aStream, aReport, resources); },
        [&] { TykMdlProject::SkipLoad(aStream, aReport); });
    aStream.EndBlock();
  }
  if (loaded)
    aReport.TheRefused += TykBackupBlocks::Load(aStream, aReport);
  if (aReport.TheDiscarded > 0)
    aReport.Said("%d time records discarded in all: the load is not whole.\n", aReport.TheDiscarded);
  if (aReport.TheRefused > 0)
    aReport.Said("%d %s refused: the load is not whole.\n", aReport.TheRefused,
                 aReport.TheRefused == 1 ? "block" : "blocks");
  return loaded;
}

// The parse has read the whole file before anything is loaded: a file
// that breaks off halfway is refused as a whole.
bool TykCmdLoad::CheckDump(QamRestoreStream& aStream, const OrkDString& aFileName, const std::string& aText)
{
  OrkDString text;
  if (aStream.IsOk() && aStream.BeginBlock(TykDumpFormat::Name(TykDumpRow::Dump), text))
    return true;
  if (aStream.IsOk())
    OrkIofPrintf("Error in %s line %d.\n", static_cast<const char*>(OrkPathShown(aFileName)),
                 OuterBlockLine(aText));
  OrkIofPrintf("Cannot interprete input-file...\n");
  return false;
}

namespace {
// A line written in UTF-8 as ISO-8859-1, with its line end; false, with
// the first character ISO-8859-1 has none for named in aFault, or with
// aFault empty at a byte that is no UTF-8.
bool Utf8LineToLatin1(const OrkDString& aLine, std::string& aOut, OrkDString& aFault)
{
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(static_cast<const char*>(aLine)); *at;) {
    unsigned long code = *at;
    int length = *at < 0x80 ? 1 : OrkUtf8Sequence(at, code);
    if (length == 0)
      return false;
    if (length > 1 && (code < 0xa0 || code > 0xff)) {
      aFault.Format("holds \"%.*s\" (U+%04lX), which ISO-8859-1 has no character for", length,
                    reinterpret_cast<const char*>(at), code);
      return false;
    }
    aOut += static_cast<char>(code);
    at += length;
  }
  aOut += '\n';
  return true;
}
} // namespace

bool TykCmdLoad::OpenDump(const OrkDString& aFileName, QamRestoreStream& aStream, std::string& aText, Log aLog,
                          Log aLogAsIs)
{
  OrkDString why;
  bool opened = false;
  if (!OrkReadInputFile(aFileName, aText, why, &opened)) {
    OrkDString shown = OrkPathShown(aFileName);
    // A read the disk failed is no damaged dump: the file and the system's reason.
    if (opened)
      aLog("Cannot read input file %s: %s.\n", static_cast<const char*>(shown), static_cast<const char*>(why));
    else
      aLog("Cannot open input file %s (%s: %s).\n", static_cast<const char*>(shown), static_cast<const char*>(shown),
           static_cast<const char*>(why));
    return false;
  }
  return NoNul(aFileName, aText, aLog) && ToLatin1(aFileName, aText, aLog, aLogAsIs) &&
         aStream.OpenText(aFileName, aText, TheItemDepth);
}

// A NUL byte ends every text the program keeps: a dump that holds one would
// lose what follows it in its text, and is refused with the line.
bool TykCmdLoad::NoNul(const OrkDString& aFileName, const std::string& aText, Log aLog)
{
  size_t at = aText.find('\0');
  if (at == std::string::npos)
    return true;
  aLog("Not loaded: %s line %ld holds a NUL byte (0x00), which no text keeps.\n",
       static_cast<const char*>(OrkPathShown(aFileName)),
       static_cast<long>(std::count(aText.begin(), aText.begin() + at, '\n')) + 1);
  return false;
}

namespace {
// aVisit(line, number) for each line of a text, without its line end (a
// last line without one still counts), one line held at a time, until it
// returns false; false then.
template <class Visit>
bool EachLine(const std::string& aText, const Visit& aVisit)
{
  int number = 1;
  for (size_t at = 0; at < aText.size(); number++) {
    size_t end = aText.find('\n', at);
    end = end == std::string::npos ? aText.size() : end;
    if (!aVisit(OrkDString(aText.substr(at, end - at).c_str()), number))
      return false;
    at = end + 1;
  }
  return true;
}
} // namespace

bool TykCmdLoad::ToLatin1(const OrkDString& aFileName, std::string& aText, Log aLog, Log aLogAsIs)
{
  // An earlier version dumped text typed in a UTF-8 terminal as typed: a
  // file that holds UTF-8 is read as UTF-8 through and through.
  OrkDString latin1Fault;
  int latin1FaultLine = 0;
  EachLine(aText, [&](const OrkDString& aLine, int aNumber) {
    latin1FaultLine = OrkIsLatin1Text(aLine, latin1Fault) ? 0 : aNumber;
    return latin1FaultLine == 0;
  });
  if (latin1FaultLine == 0)
    return true;
  std::string converted;
  bool whole = EachLine(aText, [&](const OrkDString& aLine, int aNumber) {
    OrkDString fault;
    if (Utf8LineToLatin1(aLine, converted, fault))
      return true;
    // The fault quotes the file's bytes, which are shown as they are.
    aLog("Not loaded: %s line %d ", static_cast<const char*>(OrkPathShown(aFileName)),
         fault.IsEmpty() ? latin1FaultLine : aNumber);
    if (fault.IsEmpty())
      aLogAsIs("%s.\n", static_cast<const char*>(latin1Fault));
    else
      aLogAsIs("%s; a dump is ISO-8859-1.\n", static_cast<const char*>(fault));
    return false;
  });
  if (!whole)
    return false;
  aLog("Converted: %s holds UTF-8; it is loaded as ISO-8859-1.\n", static_cast<const char*>(OrkPathShown(aFileName)));
  aText.swap(converted);
  return true;
}

int TykCmdLoad::OuterBlockLine(const std::string& aText)
{
  int outer = 1;
  EachLine(aText, [&](const OrkDString& aLine, int aNumber) {
    const char* at = aLine;
    while (*at == ' ' || *at == '\t')
      at++;
    outer = *at == '%' ? aNumber : outer;
    return *at != '%';
  });
  return outer;
}
