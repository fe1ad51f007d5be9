// The framework's access to the setup database: the libraries that the
// graphical front end is built from (tools, tool matches, models, objects,
// message texts, font aliases, user groups), the make list of description
// sources and the X fallback resources. It compiles source files into these
// libraries and answers lookups of them. There is one, kept in WexSetupMgr.
#ifndef WEXSETUPMANAGER_H
#define WEXSETUPMANAGER_H

#include "OrkDString.h"
#include "OrkDatabase.h"
#include "WexMdlText.h"
#include "WexModel.h"
#include "WexMsgString.h"
#include "WexSettings.h"
#include "WexStatus.h"
#include "WexTextFont.h"

class QamLexStream;
class WexId;

// Sets the name of a new description and lets it read its body from the
// stream; the description classes of the graphical layer install it.
typedef bool (*WexDescriptionReader)(OrkHandle& aDescr, const OrkDString& aName, QamLexStream& aStream);
void WexSetDescriptionReader(WexDescriptionReader aReader);

// Make a model (in the database) or a transient object from a stored model
// or object description; the description classes install them.
typedef bool (*WexModelMaker)(OrkHandle& aDescr, OrkHandle& aOut, OrkDatabase* aDatabase);
typedef bool (*WexObjectMaker)(OrkHandle& aDescr, WexHandle& aOut);
void WexSetDescriptionMakers(WexModelMaker aModelMaker, WexObjectMaker aObjectMaker);

class WexSetupManager
{
public:
  WexSetupManager();
  ~WexSetupManager();
  WexSetupManager(const WexSetupManager&) = delete;
  WexSetupManager& operator=(const WexSetupManager&) = delete;

  // Creates the missing libraries of a setup database open for writing; a
  // read-only one is asked for each library at its first use (a run of the
  // command mode uses none). False when the setup database is not open.
  bool Initialize();

  // Each library is null when the setup database lacks it and cannot take it.
  void GetToolLib(WexModelOrkHandle& aOut) const { aOut = Lib(ToolLib); }
  void GetMessageLib(WexModelOrkHandle& aOut) const { aOut = Lib(MessageLib); }
  void GetMatchingLib(WexModelOrkHandle& aOut) const { aOut = Lib(MatchingLib); }
  void GetModelLib(WexModelOrkHandle& aOut) const { aOut = Lib(ModelLib); }
  void GetSourceFileLib(WexModelOrkHandle& aOut) const { aOut = Lib(SourceFileLib); }
  void GetFontLib(WexModelOrkHandle& aOut) const { aOut = Lib(FontLib); }
  void GetGroupLib(WexModelOrkHandle& aOut) const { aOut = Lib(GroupLib); }

  // The tool or widget description of that name in the tool library.
  bool GetToolDescr(const OrkDString& aName, OrkHandle& aOut);
  bool GetGroupDescr(const OrkDString& aGroup, OrkHandle& aOut);
  // Whether the login of the real user (not whoever the application works
  // for) is a member of the user group of that name; false for an
  // undefined group.
  bool HasRealUser(const OrkDString& aGroup);
  // Reads one description frame (the "%" already taken): the type word,
  // ":", the name, "{", the body; the stream is left on the closing "}". A
  // description with a syntax error is deleted and never handed out.
  bool LoadDescription(QamLexStream& aStream, OrkHandle& aOut);

  // The message entry of the id; false when the library has none.
  bool GetMsgString(const WexId& aId, WexMsgStringOrkHandle& aOut);

  // A set-user-id program changes no setup database: the installation's
  // descriptions, user groups and make list are its account's to change,
  // whose runs are not set-user-id. When this program is one, aLine is the
  // refusal ("<aRefused>: ..."), which names the account's way (run by root,
  // the program as the account with aOption), and the answer is true.
  static bool RefusesChangeHere(const char* aRefused, const OrkDString& aOption, OrkDString& aLine);

  // Compiles one source file, its kind chosen by its suffix; refused in a
  // set-user-id program (said as an error).
  bool LoadSource(const OrkDString& aFileName);
  // True when the file was newly added to the make list; refused as above.
  bool AddMakeFile(const OrkDString& aFileName);
  // Deletes the make list; the next Initialize starts an empty one. False
  // when refused as above or not stored.
  bool StripMakeList();
  // The file exists and has one of the source suffixes.
  bool IsSourceFile(const OrkDString& aFileName) const;
  // The token set of every source file, with errors reported as messages.
  void InitLexStream(QamLexStream& aStream);

  // A new stored object of the type in the cluster's database.
  bool CreateModel(const char* aType, OrkHandle& aCluster, OrkHandle& aOut);
  bool CreateModelInDB(const char* aType, OrkHandle& aOut, OrkDatabase* aDatabase);
  // A new transient object of the type.
  bool CreateObject(const OrkDString& aType, WexHandle& aOut);

  // The X fallback resources, created when missing.
  void GetResources(WexMdlTextOrkHandle& aOut);
  // The framework settings of the application's database, created when
  // missing; the caller brackets it in a transaction on that database.
  void GetSettings(WexSettingsOrkHandle& aOut);
  // The loaded font of the alias in the font library; false when there is
  // none or it cannot be loaded.
  bool LoadTextFont(const OrkDString& aAlias, WexTextFontWexHandle& aOut);
  // The Motif font list of the alias, loaded once and cached; null when the
  // font library has no such alias or the font cannot be loaded.
  void* GetFont(const OrkDString& aAlias);
  // Whether group access control is on; off while there are no settings.
  bool IsGACActive();

private:
  // RefusesChangeHere, its line said as an error.
  static bool RefusesChange(const char* aRefused, const OrkDString& aOption);
  // Reads one entry of an entry-per-item source into a new stored object
  // and gives the name to file it under; false when the entry is refused.
  typedef bool (*EntryReader)(OrkHandle& aEntry, QamLexStream& aStream, OrkDString& aName);

  bool LoadDescriptionFile(const OrkDString& aFileName);
  // The library a top-level description of that class is filed in.
  WexModelOrkHandle& LibraryFor(OrkHandle& aDescr);
  bool LoadNamedDescription(QamLexStream& aStream, OrkHandle& aOut, OrkDString& aName);
  bool GetLibItem(WexModelOrkHandle& aLibrary, const OrkDString& aName, OrkHandle& aOut);
  bool LoadMessageFile(const OrkDString& aFileName);
  bool LoadFontFile(const OrkDString& aFileName);
  bool LoadResourceFile(const OrkDString& aFileName);
  bool LoadEntryFile(const OrkDString& aFileName, const char* aClass, EntryReader aReader,
                     WexModelOrkHandle& aLibrary);
  bool OpenSource(const OrkDString& aFileName, QamLexStream& aStream);
  static void RefuseEntry(QamLexStream& aStream);
  // Files the item under the name, replacing an item of that name.
  bool ReplaceLibItem(WexModelOrkHandle& aLibrary, const OrkDString& aName, OrkHandle& aItem);
  // A compile never takes every member of a group away: an empty group of
  // the source in the place of an installed one with members (the
  // administrators') would shut out whoever it lets in, with access control
  // on nobody could administer. Refused with one line that names the group;
  // its members are changed in the user-group window.
  bool RefusesEmptyingGroup(const OrkDString& aFileName, const OrkDString& aName, OrkHandle& aDescr);
  void UpdateMakeEntry(const OrkDString& aFileName);

  // Answers the statuses' message lookups from the message library.
  class MessageSource : public WexMessageSource
  {
  public:
    explicit MessageSource(WexSetupManager& aManager) : TheManager(aManager) {}
    bool GetMsgText(const WexId& aId, OrkDString& aText, bool& aHasCallback) override;
    void GetMsgCallback(const WexId& aId, WexCBDescr& aOut) override;

  private:
    WexSetupManager& TheManager;
  };

  enum Library {
    ToolLib,
    MessageLib,
    MatchingLib,
    ModelLib,
    SourceFileLib,
    ObjectLib,
    FontLib,
    GroupLib,
    LibraryCount
  };
  // The root of the library, found (or made, in a setup database open for
  // writing) at its first ask since Initialize.
  WexModelOrkHandle& Lib(Library aLibrary) const;

  mutable WexModelOrkHandle TheLibs[LibraryCount];
  mutable bool TheLibsFound[LibraryCount] = {};
  WexSettingsOrkHandle TheSettings;
  MessageSource TheMessageSource;
  WexHandleOrkTmpArray TheFontCache;
};

// The one setup manager, made by main.
extern WexSetupManager* WexSetupMgr;
// The program's setup database object; OpenSetupDatabase opens it and makes
// it the setup database of the framework (WexSetSetupDatabase).
extern OrkDatabase WexSetupDB;

// Opens the setup database (for writing when asked, never in a set-user-id
// program), creating it when it is missing and aCreate is set; on failure
// aError holds the reason.
bool OpenSetupDatabase(const OrkDString& aName, OrkDString& aError, bool aWritable, bool aCreate);
// The last OpenSetupDatabase was refused because another process holds the
// setup database for writing (the development windows): it is busy, not
// broken.
bool SetupDatabaseWasBusy();

#endif
