// A small time database for the report tests, made through the models:
// four persons, six projects with resources, hours of January 1999 with
// comments, day comments and a time-off project. Reports are compared
// whole with expected files; only the moment of writing is masked.
#ifndef TYKREPORTFIXTURE_H
#define TYKREPORTFIXTURE_H

#include "TykTestDatabase.h"

#include <string>

class TykReportFixture : public TykDatabaseTest
{
public:
  static constexpr size_t TheCtimeLength = 24;
  // True when a ctime text ("Thu Jan  7 10:04:05 1999") starts at aAt.
  static bool IsCtimeAt(const std::string& aText, size_t aAt);

protected:
  void SetUp() override;

  // A record of the person's; the current user is ann again afterwards.
  void BookAs(const char* aLogin, const char* aProject, const char* aDay, int aType,
              const char* aHours, const char* aComment = "");
  TykMdlProjectOrkHandle Project(const char* aId);
  TykMdlPersonOrkHandle Person(const char* aLogin);

  // The date and time of writing, in the first line, replaced by "<now>".
  static std::string MaskNow(const std::string& aText);
  // The expected file's text; ZEMTRA_UPDATE_GOLDEN=1 rewrites it instead.
  static void ExpectFile(const char* aName, const std::string& aText);
};

#endif
