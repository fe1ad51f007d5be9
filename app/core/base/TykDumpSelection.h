// What a dump or export writes: a period (unset dates are open bounds) and
// which kinds of data, for the current user or for all users.
#ifndef TYKDUMPSELECTION_H
#define TYKDUMPSELECTION_H

#include "OrkDate.h"

class TykDumpSelection
{
public:
  // No dates; everything of every user.
  TykDumpSelection();

  OrkDate TheFrom;
  OrkDate TheTo;
  // Persons are written.
  bool TheUsers;
  // Project attributes and resources are written.
  bool TheProjects;
  // Time records (and in an export the day comments) are written.
  bool TheTime;
  // Time of every person, not only of the current user.
  bool TheAllUsers;
};

#endif
