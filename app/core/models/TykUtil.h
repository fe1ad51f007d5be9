// Small utilities of the time registration: the time database, the version
// text, where the data files lie, day codes, week ids, the current user, and
// where a user's printer and reports are.
#ifndef TYKUTIL_H
#define TYKUTIL_H

#include "OrkDString.h"

class WexCBArgs;
class WexId;

class OrkDatabase;
class OrkDate;
class OrkHandle;
class OrkRefusal;

// The one time database of the program; every model of the time
// registration lives in it.
extern OrkDatabase TykTimeDB;
// The program's version text, also where no application manager runs (a
// report made outside the program).
extern const char* const TykAppVersion;

// "${TYKDIR}/<name>", or the same name in "/usr/local/zemtra" when TYKDIR
// is not set; true when the directory came from the environment. A
// set-user-id program takes no directory from the environment: the name is
// in TykInstallationDir.
bool TykDataFileName(const char* aName, OrkDString& aOut);
// The data directory of a set-user-id program: the home directory of the
// account it is set-user-id to, "/usr/local/zemtra" for root; empty when
// the account has no home directory.
OrkDString TykInstallationDir();

// Day and hour-type code of a week-sheet field name: 1..7 normal time
// Monday..Sunday, 11..17 overtime, 21..27 paid overtime; -1 for any other.
int TykDayCode(const OrkDString& aKey);
// Monday 00:00 of the week named "YY-WW" (blanks ignored). The week must
// be one of the year: week 53 of a year with 52 is refused, never taken as
// the next year's week 1. The one rule for week ids, the web's included.
bool TykWeekIdToDate(const OrkDString& aWeekId, OrkDate& aOut);

// The person whose weeks the week operations work on; the login until set.
// Whether the real user (the Unix login, not the current user of the week
// list) is a member of the administrators group of the setup data. Asked
// by the code that changes what only administrators may change, whatever
// the window descriptions show.
// The one predicate of every front end (the administrators check of
// tests/CMakeLists.txt fails when the group is asked anywhere else).
extern const char* const TykAdministratorsGroup;
bool TykIsAdministrator();
// Whether the real user may do what the windows leave to administrators
// once group access control is on (the person list, project editing,
// export and import): everybody may while it is off; anybody else is
// refused with "Only administrators <aWhat> while ...".
OrkRefusal TykMayDoAdministratorsWork(const char* aWhat);
// Whether this run may do what the owner of the data files could do to
// them anyway: a run that is not set-user-id (the files' owner or the
// installation's own account makes it) or an administrator's, whatever the
// access control. Such a run's dump or export holds the password hashes
// and web flags, and its load turns access control on; a set-user-id run
// by anybody else leaves both out.
bool TykActsForTheDataOwner();
void TykCurrentUser(OrkDString& aOut);
void TykSetCurrentUser(const OrkDString& aId);
// The person at the front end, whom a refusal addresses as "you": the
// current user, unless a front end that works on other persons' weeks (the
// week list switched to another person) names who is working.
void TykActingUser(OrkDString& aOut);
void TykSetActingUser(const OrkDString& aId);
// Full name of the current user's person, "N/A" when it is no person.
void TykCurrentUserFullName(OrkDString& aOut);
// The printer settings of the login user (not the current user), kept in
// the time database under the name TykPrinterName gives the login.
void TykUserPrinter(OrkHandle& aOut);
OrkDString TykPrinterName(const OrkDString& aLogin);
// Who may change the printer settings of a login, whose print command runs
// through a shell for that login: the login itself, and a run that acts
// for the data's owner (TykActsForTheDataOwner). Every setter of a
// person's printer asks it (WexMdlPrinter::SetChangeRule).
OrkRefusal TykMayChangePrinterOf(const OrkDString& aLogin);
// Where a report file of the current user goes; needs a transaction.
void TykReportFileName(const char* aName, const char* aExtension, OrkDString& aOut);

// The text with every blank and tab removed.
OrkDString TykWithoutBlanks(const OrkDString& aText, bool aTabsToo);
// Whether the first word of the command is one the shell can run (a
// program on PATH or at its path, or the shell's own); aProgram is that word.
bool TykProgramInstalled(const OrkDString& aCommand, OrkDString& aProgram);

enum class WexSeverity;

// A user error or warning of a window's callback, handed back in its
// block for the widget to show: the status of the id and severity, with
// one parameter (as it was typed) when a name is given.
void TykSetStatus(WexCBArgs& aArgs, const WexId& aId, WexSeverity aSeverity, const char* aParameter = nullptr,
                  const OrkDString& aValue = "");
// The same for a rule's refusal (WexRefusalStatus); nothing when it is ok.
void TykSetStatus(WexCBArgs& aArgs, const OrkRefusal& aRefusal);

#endif
