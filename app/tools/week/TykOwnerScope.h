// Makes a person the current user for the life of the object and restores
// the one before: the week lookups and creations of the time registration
// work for the current user, while a week window must work for the owner
// of the week it shows, whoever the list has switched to since.
#ifndef TYKOWNERSCOPE_H
#define TYKOWNERSCOPE_H

#include "OrkDString.h"

class TykMdlWeekOrkHandle;

class TykOwnerScope
{
public:
  // An empty login leaves the current user as it is.
  explicit TykOwnerScope(const OrkDString& aLogin);
  // The owner of the week; needs a transaction.
  explicit TykOwnerScope(TykMdlWeekOrkHandle& aWeek);
  ~TykOwnerScope();
  TykOwnerScope(const TykOwnerScope&) = delete;
  TykOwnerScope& operator=(const TykOwnerScope&) = delete;

  // The login of the week's owner, empty for a week without one.
  static void OwnerOf(TykMdlWeekOrkHandle& aWeek, OrkDString& aOut);

private:
  void Switch(const OrkDString& aLogin);

  OrkDString ThePrevious;
  bool TheSwitched = false;
};

#endif
