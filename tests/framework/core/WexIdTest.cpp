/*
 * Checks ids that stand for names: a default id is the undefined one, SetByName finds a known name
 * or makes a new id for it, and copies compare equal. The names live in one global list, so those
 * made by a test are found again by later lookups.
 */
#include "WexIdDefs.h"
#include "WexIdGroup.h"
#include "WexIdSettings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
TEST(WexId, DefaultIdsAreTheUndefinedId)
{
  WexId first;
  WexId second;
  EXPECT_EQ(first, second);
  EXPECT_EQ(WexIdUndefined, first);
  EXPECT_STREQ("WexIdUndefined", first.GetName());
}

TEST(WexId, InterningFindsTheTableIds)
{
  struct Case
  {
    const char* name;
    // A reference, so each case is compared with the global id itself.
    const WexId& id;
  };
  const Case cases[] = {
    {"WexIdAspectLogger", WexIdAspectLogger},       {"WexIdAspectInitialize", WexIdAspectInitialize},
    {"WexIdMsgFileSpooled", WexIdMsgFileSpooled},   {"WexIdErrLibItemExists", WexIdErrLibItemExists},
    {"WexIdAspectGroupList", WexIdAspectGroupList}, {"WexIdAspSettingsGAC", WexIdAspSettingsGAC},
    {"WexIdUndefined", WexIdUndefined},
  };
  for (const Case& c : cases) {
    WexId id;
    id.SetByName(c.name);
    EXPECT_EQ(c.id, id) << c.name;
    EXPECT_STREQ(c.name, id.GetName());
  }
}

TEST(WexId, UnknownNamesGetOneNewIdEach)
{
  WexId made;
  made.SetByName("WexIdTestNotInAnyTable");
  EXPECT_NE(WexIdUndefined, made);
  WexId again;
  // The first lookup added the name, so this one must find that id and not make another.
  again.SetByName("WexIdTestNotInAnyTable");
  EXPECT_EQ(made, again);
  WexId other;
  other.SetByName("WexIdTestAnotherOne");
  EXPECT_NE(made, other);

  OrkDStringOrkTmpArray names;
  WexObjProvider_IdNames(names);
  bool listed = false;
  for (int i = 0; i < names.Size(); i++) {
    listed = listed || names[i] == "WexIdTestNotInAnyTable";
    if (i > 0) {
      // Strictly less than the next name means that the list is sorted and holds no name twice.
      EXPECT_LT(strcmp(names[i - 1], names[i]), 0);
    }
  }
  EXPECT_TRUE(listed);
}

TEST(WexId, CopiesAreEqualAndKeepTheName)
{
  WexId copy;
  copy = WexIdErrCannotOpenFile;
  EXPECT_EQ(WexIdErrCannotOpenFile, copy);
  EXPECT_NE(WexIdErrCannotPrintFile, copy);
  OrkDString name;
  EXPECT_STREQ("WexIdErrCannotOpenFile", copy.CopyName(name));
}

TEST(WexId, IdArraysStartUndefined)
{
  WexIdOrkTmpArray ids(2);
  EXPECT_EQ(WexIdUndefined, ids[1]);
}
} // namespace
