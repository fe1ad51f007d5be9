#include "WexSetupManager.h"

#include "OrkDatabase.h"
#include "OrkFileDescr.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"
#include "QamLexStream.h"
#include "WexAppManager.h"
#include "WexMdlSourceFile.h"
#include "WexMdlTextFont.h"
#include "WexMonitor.h"
#include "WexTokenDefs.h"

#include <climits>
#include <unistd.h>

WexSetupManager* WexSetupMgr = nullptr;
OrkDatabase WexSetupDB;

namespace {
WexDescriptionReader TheDescriptionReader = nullptr;
WexModelMaker TheModelMaker = nullptr;
WexObjectMaker TheObjectMaker = nullptr;
} // namespace

void WexSetDescriptionReader(WexDescriptionReader aReader)
{
  TheDescriptionReader = aReader;
}

void WexSetDescriptionMakers(WexModelMaker aModelMaker, WexObjectMaker aObjectMaker)
{
  TheModelMaker = aModelMaker;
  TheObjectMaker = aObjectMaker;
}

namespace {
// The database blocks of a new setup database: descriptions are small records.
const int SetupBlockSize = 330;

// Brackets work on the setup database in a (nested) transaction.
class SetupTransaction : public OrkTransaction
{
public:
  SetupTransaction() : OrkTransaction(WexGetSetupDatabase()) {}
};

OrkDatabase& SetupDatabase()
{
  return *WexGetSetupDatabase();
}

bool SetupIsOpen()
{
  return WexGetSetupDatabase() != nullptr && SetupDatabase().IsOpen();
}

// The database-wide root of that name, made of the type when it is missing;
// a read-only database cannot take it, and the handle then stays null.
void OpenRoot(OrkDatabase& aDatabase, const char* aName, const char* aType, OrkHandle& aOut)
{
  aOut.Release();
  aOut.LookupOrCreate(aDatabase, aName, aType);
}

bool ReadMessage(OrkHandle& aEntry, QamLexStream& aStream, OrkDString& aName)
{
  WexMsgStringOrkHandle message(aEntry);
  if (!message->Load(aStream))
    return false;
  WexId id;
  aName = message->GetIdentifier(id).GetName();
  return true;
}

bool ReadFont(OrkHandle& aEntry, QamLexStream& aStream, OrkDString& aName)
{
  WexMdlTextFontOrkHandle font(aEntry);
  if (!font->ReadSource(aStream))
    return false;
  font->GetAliasName(aName);
  return true;
}
} // namespace

WexSetupManager::WexSetupManager() : TheMessageSource(*this)
{
}

WexSetupManager::~WexSetupManager()
{
  WexSetMessageSource(nullptr);
}

bool WexSetupManager::Initialize()
{
  if (!SetupIsOpen())
    return false;
  for (int each = 0; each < LibraryCount; each++) {
    TheLibs[each].Release();
    TheLibsFound[each] = false;
  }
  if (!SetupDatabase().IsReadOnly()) {
    SetupTransaction transaction;
    for (int each = 0; each < LibraryCount; each++)
      Lib(Library(each));
    // Libraries made now are kept: the handles outlive the transaction.
    if (!transaction.Commit())
      return false;
  }
  WexSetMessageSource(&TheMessageSource);
  return true;
}

// Looking a library up reads its root from the file: a command that needs
// none of them reads none. A library missing from a read-only setup
// database stays a null handle, and the lookups in it find nothing.
WexModelOrkHandle& WexSetupManager::Lib(Library aLibrary) const
{
  static const char* const roots[LibraryCount] = {"__WexToolLibrary",  "__WexMessageLibrary", "__WexMatchingLibrary",
                                                  "__WexModelLibrary", "__WexSourceFileLib",  "__WexObjectLib",
                                                  "__WexFontLib",      "__WexGroupLib"};
  if (!TheLibsFound[aLibrary] && SetupIsOpen()) {
    SetupTransaction transaction;
    OpenRoot(SetupDatabase(), roots[aLibrary], "WexModel", TheLibs[aLibrary]);
    if (!transaction.Commit())
      TheLibs[aLibrary].Release();
    TheLibsFound[aLibrary] = true;
  }
  return TheLibs[aLibrary];
}

bool WexSetupManager::GetMsgString(const WexId& aId, WexMsgStringOrkHandle& aOut)
{
  aOut.Release();
  if (!SetupIsOpen() || Lib(MessageLib).IsNull())
    return false;
  SetupTransaction transaction;
  return Lib(MessageLib)->GetLibItemQuiet(aId.GetName(), aOut);
}

bool WexSetupManager::RefusesChangeHere(const char* aRefused, const OrkDString& aOption, OrkDString& aLine)
{
  if (!OrkUtilIsSetUserId())
    return false;
  OrkDString account("<account>"), home("<data directory>");
  OrkUtilRaisedUserName(account);
  OrkUtilRaisedUserHome(home);
  char program[PATH_MAX] = "zemtra";
  ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length > 0)
    program[length] = '\0';
  aLine.Format("%s: this set-user-id program does not change the installation's setup database. Its account does "
               "(as root: runuser -u %s -- env TYKDIR=%s %s %s).",
               aRefused, static_cast<const char*>(account), static_cast<const char*>(home), program,
               static_cast<const char*>(aOption));
  return true;
}

bool WexSetupManager::RefusesChange(const char* aRefused, const OrkDString& aOption)
{
  OrkDString line;
  if (!RefusesChangeHere(aRefused, aOption, line))
    return false;
  WexError("%s", static_cast<const char*>(line));
  return true;
}

bool WexSetupManager::LoadSource(const OrkDString& aFileName)
{
  if (RefusesChange("Cannot compile", OrkDString("-compile ") + aFileName) ||
      !SetupDatabase().CheckWritable("compile a source"))
    return false;
  SetupTransaction transaction;
  OrkFileDescr file;
  file.SetFileName(aFileName);
  OrkDString suffix;
  file.Extension(suffix);
  bool result;
  if (suffix == "td")
    result = LoadDescriptionFile(aFileName);
  else if (suffix == "msg")
    result = LoadMessageFile(aFileName);
  else if (suffix == "fnt")
    result = LoadFontFile(aFileName);
  else if (suffix == "ad")
    result = LoadResourceFile(aFileName);
  else {
    WexError("Unknown file suffix.");
    return false;
  }
  if (result)
    UpdateMakeEntry(aFileName);
  // What compiled before an error stays, as the compiler's messages say.
  return transaction.Commit() && result;
}

void WexSetupManager::UpdateMakeEntry(const OrkDString& aFileName)
{
  WexMdlSourceFileOrkHandle entry;
  if (!Lib(SourceFileLib).IsNull() && Lib(SourceFileLib)->GetLibItemQuiet(aFileName, entry))
    entry->UpdateModifiedDate();
}

// A file with errors is loaded as far as it goes: descriptions completed
// before and after a rejected one stay filed; a syntax error ends the file.
bool WexSetupManager::LoadDescriptionFile(const OrkDString& aFileName)
{
  QamLexStream stream;
  if (!OpenSource(aFileName, stream))
    return false;
  bool result = true;
  while (stream.IsOk() && stream.Scan()) {
    if (!stream.Check(TokIndWid))
      break;
    OrkHandle descr;
    OrkDString name;
    if (!LoadNamedDescription(stream, descr, name))
      result = false;
    if (!stream.Check(TokEnd)) {
      if (!descr.IsNull())
        descr.DeleteObject();
      break;
    }
    if (descr.IsNull())
      continue;
    if (RefusesEmptyingGroup(aFileName, name, descr)) {
      descr.DeleteObject();
      result = false;
      continue;
    }
    if (!ReplaceLibItem(LibraryFor(descr), name, descr))
      result = false;
  }
  return result && stream.IsOk();
}

bool WexSetupManager::RefusesEmptyingGroup(const OrkDString& aFileName, const OrkDString& aName, OrkHandle& aDescr)
{
  if (!aDescr->IsOfType("WexDescrGroup"))
    return false;
  OrkDStringOrkTmpArray members;
  WexModelOrkHandle(aDescr)->GetUsers(members);
  OrkHandle installed;
  if (members.Size() > 0 || Lib(GroupLib).IsNull() || !Lib(GroupLib)->GetLibItemQuiet(aName, installed))
    return false;
  WexModelOrkHandle(installed)->GetUsers(members);
  if (members.Size() == 0)
    return false;
  OrkDString logins;
  for (int i = 0; i < members.Size(); i++) {
    if (i > 0)
      logins += ", ";
    logins += members[i];
  }
  WexError("Not compiled: the group %s of %s has no member and would take the place of the installed group of %s: "
           "nobody would be let in (with access control on, nobody could administer). Name them in the source, or "
           "change the group in the user-group window.",
           static_cast<const char*>(aName), static_cast<const char*>(aFileName), static_cast<const char*>(logins));
  return true;
}

WexModelOrkHandle& WexSetupManager::LibraryFor(OrkHandle& aDescr)
{
  if (aDescr->IsOfType("WexDescrToolMatch"))
    return Lib(MatchingLib);
  if (aDescr->IsOfType("WexDescrModel"))
    return Lib(ModelLib);
  if (aDescr->IsOfType("WexDescrObject"))
    return Lib(ObjectLib);
  if (aDescr->IsOfType("WexDescrGroup"))
    return Lib(GroupLib);
  return Lib(ToolLib);
}

bool WexSetupManager::LoadDescription(QamLexStream& aStream, OrkHandle& aOut)
{
  OrkDString name;
  return LoadNamedDescription(aStream, aOut, name);
}

bool WexSetupManager::LoadNamedDescription(QamLexStream& aStream, OrkHandle& aOut, OrkDString& aName)
{
  aOut.Release();
  if (!aStream.IsOk() || !aStream.Scan())
    return true;
  OrkDString type;
  aStream.GetText(type);
  OrkDString className = OrkDString("WexDescr") + type;
  if (!TheDescriptionReader || !aOut.IsTypeDefined(className)) {
    WexError("Cannot create object of type %s.", static_cast<const char*>(type));
    return false;
  }
  aOut.NewObject(className, SetupDatabase());
  OrkDString& name = aName;
  if (aStream.Next(TokSeparator) && aStream.Next(TokIdent))
    aStream.GetText(name);
  aStream.Next(TokBegin);
  aStream.Next();
  bool result = aStream.IsOk();
  if (result && !TheDescriptionReader(aOut, name, aStream)) {
    WexError("Load description for: %s(%s) failed...", static_cast<const char*>(name),
             static_cast<const char*>(type));
    result = false;
  }
  // A description in which the stream went bad holds only the keys before
  // the error: it is dropped, so that it never replaces a good one.
  if (!result || !aStream.IsOk() || !WexIsTokenOf(aStream, TokEnd)) {
    aOut.DeleteObject();
    aOut.Release();
    return false;
  }
  return true;
}

bool WexSetupManager::GetLibItem(WexModelOrkHandle& aLibrary, const OrkDString& aName, OrkHandle& aOut)
{
  aOut.Release();
  if (aLibrary.IsNull() || !SetupIsOpen())
    return false;
  SetupTransaction transaction;
  return aLibrary->GetLibItemQuiet(aName, aOut);
}

bool WexSetupManager::GetToolDescr(const OrkDString& aName, OrkHandle& aOut)
{
  return GetLibItem(Lib(ToolLib), aName, aOut);
}

bool WexSetupManager::GetGroupDescr(const OrkDString& aGroup, OrkHandle& aOut)
{
  return GetLibItem(Lib(GroupLib), aGroup, aOut);
}

bool WexSetupManager::HasRealUser(const OrkDString& aGroup)
{
  OrkHandle item;
  if (!GetGroupDescr(aGroup, item))
    return false;
  OrkDString login;
  OrkUtilUserName(login);
  SetupTransaction transaction;
  WexModelOrkHandle group = item;
  return group->HasUser(login);
}

bool WexSetupManager::LoadMessageFile(const OrkDString& aFileName)
{
  return LoadEntryFile(aFileName, "WexMsgString", ReadMessage, Lib(MessageLib));
}

bool WexSetupManager::LoadFontFile(const OrkDString& aFileName)
{
  return LoadEntryFile(aFileName, "WexMdlTextFont", ReadFont, Lib(FontLib));
}

// A refused entry is deleted and the file fails, but the entries after it
// are still read, so that one bad entry does not hide the others' errors. A
// syntax error leaves the stream out of order, which ends the file.
bool WexSetupManager::LoadEntryFile(const OrkDString& aFileName, const char* aClass,
                                    EntryReader aReader, WexModelOrkHandle& aLibrary)
{
  QamLexStream stream;
  if (!OpenSource(aFileName, stream))
    return false;
  bool result = true;
  while (stream.IsOk() && stream.Scan()) {
    OrkHandle entry;
    entry.NewObject(aClass, SetupDatabase());
    OrkDString name;
    if (!aReader(entry, stream, name) || !ReplaceLibItem(aLibrary, name, entry)) {
      RefuseEntry(stream);
      entry.DeleteObject();
      result = false;
    }
  }
  return result && stream.IsOk();
}

// An entry can be refused without a syntax error (a value of the wrong kind,
// a stray character); the place is still shown so that the failed compile
// has a reason.
void WexSetupManager::RefuseEntry(QamLexStream& aStream)
{
  if (aStream.IsOk())
    aStream.PrintError("Entry not accepted.");
}

bool WexSetupManager::LoadResourceFile(const OrkDString& aFileName)
{
  WexMdlTextOrkHandle resources;
  GetResources(resources);
  OrkDString why;
  if (resources->ReadFile(aFileName, why))
    return true;
  WexError("Cannot open file: %s: %s", static_cast<const char*>(aFileName), static_cast<const char*>(why));
  return false;
}

bool WexSetupManager::OpenSource(const OrkDString& aFileName, QamLexStream& aStream)
{
  InitLexStream(aStream);
  if (aStream.Open(aFileName))
    return true;
  WexError("Cannot open file: %s: %s", static_cast<const char*>(aFileName),
           static_cast<const char*>(aStream.WhyNotOpen()));
  return false;
}

bool WexSetupManager::ReplaceLibItem(WexModelOrkHandle& aLibrary, const OrkDString& aName,
                                     OrkHandle& aItem)
{
  if (aLibrary->HasLibItem(aName))
    aLibrary->DeleteLibItemQuiet(aName);
  return aLibrary->AddLibItemQuiet(aName, aItem);
}

bool WexSetupManager::AddMakeFile(const OrkDString& aFileName)
{
  if (RefusesChange("Cannot add a source", OrkDString("-addsrc ") + aFileName) ||
      !SetupDatabase().CheckWritable("add a source"))
    return false;
  SetupTransaction transaction;
  if (Lib(SourceFileLib).IsNull() || !IsSourceFile(aFileName) ||
      Lib(SourceFileLib)->HasLibItem(aFileName))
    return false;
  WexMdlSourceFileOrkHandle entry;
  entry.NewObject("WexMdlSourceFile", SetupDatabase());
  entry->SetFileName(aFileName);
  bool added = Lib(SourceFileLib)->AddLibItemQuiet(aFileName, entry);
  if (!added || !transaction.Commit()) {
    WexError("Cannot add file %s for make.", static_cast<const char*>(aFileName));
    return false;
  }
  return true;
}

bool WexSetupManager::StripMakeList()
{
  if (RefusesChange("Cannot strip the make information", "-strip"))
    return false;
  SetupTransaction transaction;
  if (!Lib(SourceFileLib).IsNull())
    Lib(SourceFileLib).DeleteObject();
  return transaction.Commit();
}

bool WexSetupManager::IsSourceFile(const OrkDString& aFileName) const
{
  OrkFileDescr file;
  file.SetFileName(aFileName);
  if (!file.Exists())
    return false;
  OrkDString suffix;
  file.Extension(suffix);
  return suffix == "td" || suffix == "msg" || suffix == "fnt" || suffix == "ad";
}

void WexSetupManager::InitLexStream(QamLexStream& aStream)
{
  const QamToken* const kinds[] = {&TokBegin, &TokEnd,  &TokSeparator, &TokEqual,   &TokEOA,
                                   &TokIndWid, &TokInt, &TokIdent,     &TokDQString};
  for (const QamToken* kind : kinds)
    aStream.AddToken(kind);
  aStream.IgnToken(&TokNewLine);
  aStream.IgnToken(&TokWhiteSpace);
  aStream.IgnToken(&TokCppComment);
  aStream.SetErrorFunction(WexMessage);
}

bool WexSetupManager::CreateModel(const char* aType, OrkHandle& aCluster, OrkHandle& aOut)
{
  OrkRequire(!aCluster.IsNull(), "!aCluster.IsNull( )");
  return CreateModelInDB(aType, aOut, aCluster.Database());
}

// A model description of that name decides the class and the attributes;
// without one the class of that name is made.
bool WexSetupManager::CreateModelInDB(const char* aType, OrkHandle& aOut, OrkDatabase* aDatabase)
{
  aOut.Release();
  SetupTransaction transaction;
  OrkHandle descr;
  if (TheModelMaker && GetLibItem(Lib(ModelLib), aType, descr)) {
    if (!TheModelMaker(descr, aOut, aDatabase))
      WexError("Error creating model of type %s", aType);
  } else if (aOut.IsTypeDefined(aType))
    aOut.NewObject(aType, *aDatabase);
  else
    WexError("Model type %s not found.", aType);
  // The new model is the caller's to keep or give up.
  return transaction.Commit() && !aOut.IsNull();
}

// An object description of that name makes the object; without one the
// class of that name is made.
bool WexSetupManager::CreateObject(const OrkDString& aType, WexHandle& aOut)
{
  aOut.Release();
  SetupTransaction transaction;
  OrkHandle descr;
  if (TheObjectMaker && GetLibItem(Lib(ObjectLib), aType, descr))
    TheObjectMaker(descr, aOut);
  else if (aOut.CanCreate(aType))
    aOut.Create(aType);
  return !aOut.IsNull();
}

void WexSetupManager::GetResources(WexMdlTextOrkHandle& aOut)
{
  OpenRoot(SetupDatabase(), "__WexResources", "WexMdlText", aOut);
}

void WexSetupManager::GetSettings(WexSettingsOrkHandle& aOut)
{
  OrkDatabase* database = WexAppMgr != nullptr ? WexAppMgr->GetDatabase() : nullptr;
  OrkRequire(database != nullptr, "WexAppMgr->GetDatabase( )");
  OpenRoot(*database, "__WexSettings", "WexSettings", TheSettings);
  aOut = TheSettings;
}

bool WexSetupManager::LoadTextFont(const OrkDString& aAlias, WexTextFontWexHandle& aOut)
{
  aOut.Release();
  if (!SetupIsOpen() || Lib(FontLib).IsNull())
    return false;
  SetupTransaction transaction;
  WexMdlTextFontOrkHandle font;
  return Lib(FontLib)->GetLibItemQuiet(aAlias, font) && font->LoadFont(aOut);
}

void* WexSetupManager::GetFont(const OrkDString& aAlias)
{
  for (int i = 0; i < TheFontCache.Size(); i++) {
    WexTextFontWexHandle cached = TheFontCache[i];
    if (!cached.IsNull() && aAlias == cached->Name())
      return cached->FontList();
  }
  WexTextFontWexHandle font;
  if (!LoadTextFont(aAlias, font))
    return nullptr;
  TheFontCache.Append(font);
  return font->FontList();
}

bool WexSetupManager::IsGACActive()
{
  OrkTransaction transaction(WexAppMgr != nullptr ? WexAppMgr->GetDatabase() : nullptr);
  if (TheSettings.IsNull())
    GetSettings(TheSettings);
  bool active = !TheSettings.IsNull() && TheSettings->IsGACActive();
  // Settings made now are kept: the handle outlives the transaction.
  if (!transaction.Commit()) {
    TheSettings.Release();
    return false;
  }
  return active;
}

bool WexSetupManager::MessageSource::GetMsgText(const WexId& aId, OrkDString& aText,
                                                bool& aHasCallback)
{
  WexMsgStringOrkHandle message;
  if (!TheManager.GetMsgString(aId, message))
    return false;
  SetupTransaction transaction;
  message->GetMsg(aText);
  aHasCallback = message->HasCallback();
  return true;
}

void WexSetupManager::MessageSource::GetMsgCallback(const WexId& aId, WexCBDescr& aOut)
{
  WexMsgStringOrkHandle message;
  if (!TheManager.GetMsgString(aId, message))
    return;
  SetupTransaction transaction;
  message->GetCBDescr(aOut);
}

// A setup database is created only where none exists: one that exists but
// cannot be opened (locked, damaged) is reported with the reason it failed
// to open, not with the creation's "File already exists".
namespace {
bool TheSetupBusyFlag = false;
} // namespace

bool SetupDatabaseWasBusy()
{
  return TheSetupBusyFlag;
}

bool OpenSetupDatabase(const OrkDString& aName, OrkDString& aError, bool aWritable, bool aCreate)
{
  TheSetupBusyFlag = false;
  if (aName.IsEmpty()) {
    aError = "Cannot fetch setup database name.";
    return false;
  }
  // A set-user-id program never changes the setup database, so it never
  // holds it for writing either: the others' starts, the web's too, open it
  // meanwhile.
  if (OrkUtilIsSetUserId())
    aWritable = false;
  OrkFileDescr dataFile;
  dataFile.SetFileName(aName + ".db");
  // The program may run with raised rights: a mode that writes the setup
  // database needs the real user's right to write it (access() asks with
  // the real user id).
  OrkDString dataPath = aName + ".db";
  if (aWritable && dataFile.Exists() && access(dataPath, W_OK) != 0) {
    aError.Format("No permission to write the setup database %s.", static_cast<const char*>(aName));
    return false;
  }
  OrkStatus status;
  WexSetupDB.OpenDB(aName, status, aWritable ? Ork_Write : Ork_ReadOnly, Ork_OnDisk);
  if (!WexSetupDB.IsOpen() && aCreate && !dataFile.Exists()) {
    OrkIofPrintfAsIs("Create new database: %s\n", static_cast<const char*>(aName));
    WexSetupDB.CreateDB(aName, status, SetupBlockSize, Ork_OnDisk);
  }
  if (!WexSetupDB.IsOpen()) {
    TheSetupBusyFlag = status.Code() == OrkStatus::DatabaseLocked;
    status.Text(aError);
    return false;
  }
  // Every change a window would make (user groups, printer settings) is
  // refused naming the account's way.
  OrkDString refusal;
  if (WexSetupManager::RefusesChangeHere("Cannot change the setup database", "-dev", refusal))
    WexSetupDB.SetReadOnlyReason(refusal);
  WexSetSetupDatabase(&WexSetupDB);
  return true;
}
