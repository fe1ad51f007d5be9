// What the web commands share: the login check of every request (asked by
// the command processor), the main
// menu, the hidden fields that carry the login from page to page, the week
// a form names, and which projects the timesheet may offer.
#ifndef TYKCGIUTIL_H
#define TYKCGIUTIL_H

#include "OrkDString.h"
#include "OrkTmpArray.h"

class CgiArgs;
class HtmForm;
class HtmPage;
class OrkDate;
class TykMdlProjectOrkHandle;
class TykMdlWeekOrkHandle;

class TykCgiUtil
{
public:
  TykCgiUtil() = delete;

  // The login of the request (CgiCmdLogin::Admit): true when the person of
  // "User" is accepted and has become the current user; otherwise the page
  // is the answer that refuses it.
  static bool CheckUser(CgiArgs& aRequest, HtmPage& aPage);
  static void AddMainMenu(CgiArgs& aRequest, HtmPage& aPage);
  // The action and, first in the form, the login fields (a fresh token, never
  // the password) and the command when one is given.
  static void AddHiddenFields(CgiArgs& aRequest, HtmForm& aForm, const char* aCommand);
  // The Monday 00:00 of the week named by "Week" and the current user's week
  // object, created when missing if aCreate, else null when there is none.
  // A name other than "YY-WW" (two digits each) of a week that year has is
  // refused with 400 on the page, and false is returned; needs a
  // transaction.
  static bool GetWeek(CgiArgs& aRequest, HtmPage& aPage, TykMdlWeekOrkHandle& aWeek, OrkDate& aDate,
                      bool aCreate);
  // Exactly "YY-WW" (two digits each) of a week that year has; aDate is
  // then the Monday 00:00 of that week.
  static bool IsWeekKey(const OrkDString& aKey, OrkDate& aDate);
  // An open project where the current user is an open resource: the only
  // projects the timesheet offers and accepts.
  static bool IsOfferable(TykMdlProjectOrkHandle& aProject);
  // The ids of those projects, in the order of the project library.
  static void OfferableProjects(OrkDStringOrkTmpArray& aOut);
  // A form running the command on one of the current user's weeks, chosen
  // from a list of the given size, latest first; a line saying there are
  // none for a user without weeks.
  static void AddWeekChooser(CgiArgs& aRequest, HtmPage& aPage, const char* aCommand, int aSize);
  // The text as a plain text item of the page.
  static void AddText(HtmPage& aPage, const char* aText);

private:
  static OrkDString TheToken;
};

#endif
