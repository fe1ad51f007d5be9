// A project on which staff book time, stored under its project id in the
// library "TykProjectLib". It knows every week-project and time record booked
// on it and the resources that admit persons to it.
#ifndef TYKMDLPROJECT_H
#define TYKMDLPROJECT_H

#include "OrkDate.h"
#include "OrkRefusal.h"
#include "WexModel.h"

#include <set>
#include <string>
#include <utility>

ORK_DECLARE_HANDLE(TykMdlProject, WexModelOrkHandle);
class QamRestoreStream;
class TykLoadReport;
class QamSaveStream;
class TykActDumpTimeRec;
class TykDumpSelection;
class TykMdlPersonOrkHandle;
class TykMdlResourceOrkHandle;
class TykMdlTimeRecOrkHandle;

class TykMdlProject : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  TykMdlProject();
  ~TykMdlProject() override;
  // Stamps the creation date and the creating login.
  void Construct() override;
  // Deletes the project's week-projects (with their time records) and its
  // resources before the project goes.
  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;

  // The library of all projects, created on first use.
  static void GetProjectLib(WexModelOrkHandle& aOut);
  // The project id a text names, the one rule of every front end: the text
  // as it is when a project has that id (an earlier release kept the
  // blanks around an id that a load read), else without the blanks and
  // tabs around it. So "P1 " finds P1, and no new "P1 " stands beside it.
  static OrkDString IdOf(const OrkDString& aText);
  // The project IdOf(aId) names; never creates a project.
  static bool FindProject(const OrkDString& aId, TykMdlProjectOrkHandle& aOut);
  // The same, refused with "Project <id> not found." when there is none:
  // the one wording of every front end that names a project.
  static OrkRefusal Find(const OrkDString& aId, TykMdlProjectOrkHandle& aOut);
  // Who may register and change projects and their resources, the one rule
  // of the project and resource editors, `rp`, load and import: while group
  // access control is on, the administrators. aWork names the change in the
  // refusal. The setters of projects and resources, MayAdd, MayDelete,
  // Admit and CheckBlock ask it: a refused change changes nothing.
  static OrkRefusal MayChange(const char* aWork = "change projects");
  // Whether a project may be deleted (the project list's work).
  static OrkRefusal MayDelete();
  // The answer to a change of a project editor with no project bound (a
  // site's tool), in the setters' words.
  static OrkRefusal MayEdit();

  // A new project's id is a kept text (OrkCheckKeptText) without blanks
  // around it (IdOf) that no project has: rp, load, import and the project
  // list ask it.
  static OrkRefusal CheckId(const OrkDString& aId);
  // Whether a project of the id can be added: who registers projects
  // (MayChange), CheckId, and room in the list (TykLibraryRoom). The
  // refusals of rp and the project list.
  static OrkRefusal MayAdd(const OrkDString& aId);
  // Time is booked only by a project's resources: the current user, who
  // registers the project (rp, the project list), is admitted to it once it
  // is in the list, so that its maker can book on it. A login that is no
  // person is admitted nowhere.
  void AdmitRegistrar();
  // Admits the person as a resource; nothing is made when refused.
  OrkRefusal Admit(TykMdlPersonOrkHandle& aPerson);
  void ProjectId(OrkDString& aOut);
  void Description(OrkDString& aOut) const { aOut = TheDescription; }
  // The text fields take what the rule of kept text admits
  // (OrkCheckKeptText); a refused text changes nothing.
  OrkRefusal SetDescription(const OrkDString& aValue);
  void Remarks(OrkDString& aOut) const { aOut = TheRemarks; }
  OrkRefusal SetRemarks(const OrkDString& aValue);
  void CustNumber(int& aOut) const { aOut = TheCustNumber; }
  OrkRefusal SetCustNumber(const int& aValue);
  void IsBillable(bool& aOut) const { aOut = TheBillable; }
  OrkRefusal ToggleBillable();
  bool ClosedFlag() const { return TheClosedFlag; }
  OrkRefusal SetClosedFlag(bool aValue);
  void TimeEstimate(int& aOut) const { aOut = TheTimeEstimate; }
  OrkRefusal SetTimeEstimate(const int& aValue);
  void CreationDate(OrkDate& aOut) const { aOut = TheCreationDate; }
  void Creator(OrkDString& aOut) const { aOut = TheCreator; }

  // Links a time record booked on this project.
  bool AddTimeRec(TykMdlTimeRecOrkHandle& aRec);
  // Whether the project takes a new time record (with aNewWeek: and goes
  // into a new week of a person); refused, saying it is full, when not.
  // Each of its tables of links holds at most OrkAssociable::MaxLinks.
  OrkRefusal RoomFor(bool aNewWeek = false);
  bool HasResource(const OrkDString& aPersonId);
  // The resource that admits the person, in link order.
  bool FindResource(const OrkDString& aPersonId, TykMdlResourceOrkHandle& aOut);
  // Whether the person may book time on the project, the one rule of the
  // week sheet, the web's timesheet and the command mode: an open project
  // of which the person is an open resource. Refused with "Project <id>
  // not available: <why>." when not.
  OrkRefusal MayBook(const OrkDString& aPersonId);

  // The contents of the project's block in a dump, as the selection asks:
  // the entries and the "Resources" block, the "TimRecs" block, whose
  // records aRecords writes (set up with the stream and the selection).
  void Dump(QamSaveStream& aStream, const TykDumpSelection& aSelection, TykActDumpTimeRec& aRecords);
  // The resources (project and person) a load has taken a block for.
  using LoadedResources = std::set<std::pair<std::string, std::string>>;
  // Whether the current project block's entries can be taken: refused by
  // MayChange, or, naming the entry, when a number entry is no whole
  // number or a text one no kept text. A refused block is refused whole: its resources and time
  // records too (SkipLoad).
  static OrkRefusal CheckBlock(QamRestoreStream& aStream);
  // Reads the entries, the resources and the time records of a project
  // block CheckBlock took; its lines go into aReport, the counts of loaded
  // and discarded records as lines of a change, and what was left out is
  // added to it. A resource that exists takes its first block of the load
  // as a new one does; a second block of one resource in a load is skipped. False, after saying why,
  // when the project is full: the load must fail.
  bool Load(QamRestoreStream& aStream, TykLoadReport& aReport, LoadedResources& aLoaded);
  // Counts the time records of a project block that the load refused among
  // the discarded ones.
  static void SkipLoad(QamRestoreStream& aStream, TykLoadReport& aReport);

private:
  void VisitFields(OrkSaveDevice& aDevice, short aVersion);
  template <class T> OrkRefusal Change(T& aField, const T& aValue, const WexId& aAspect);
  // The closed flag is written only for a closed project, so that a dump
  // of open projects reads the same as one that carries no such flag.
  void DumpEntries(QamSaveStream& aStream) const;
  void LoadEntries(QamRestoreStream& aStream);

  OrkDString TheDescription;
  OrkDString TheRemarks;
  int TheCustNumber;
  // Stored under the name "IsBillable"; the field cannot carry the name of
  // its reader.
  bool TheBillable;
  bool TheClosedFlag;
  int TheTimeEstimate;
  OrkDate TheCreationDate;
  OrkDString TheCreator;
};

#endif
