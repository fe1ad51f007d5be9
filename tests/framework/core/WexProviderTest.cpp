/*
 * Checks the registry that creates objects from class names: listing, exact lookup, creation, and
 * the stop on an unknown name. A class must be registered before the first lookup, because later
 * registrations are ignored.
 */
#include "WexTestObjects.h"

#include "OrkIof.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
TEST(WexProvider, TypeNamesAreSortedAndHoldTheRegisteredClasses)
{
  OrkDStringOrkTmpArray names;
  // If this entry stayed in front, the order check would fail, since "s" sorts after "W". Being
  // strict, that check also rules out duplicate names.
  names.Append("stale");
  WexObjProvider_TypeNames(names);
  ASSERT_GT(names.Size(), 3);
  for (int i = 1; i < names.Size(); i++) {
    EXPECT_LT(strcmp(names[i - 1], names[i]), 0) << names[i - 1] << " before " << names[i];
  }
  for (const char* name : {"WexStatus", "WexLogger", "WexTextFormatter", "WexTestThing"}) {
    EXPECT_GE(WexObjProvider_Find(name), 0) << name;
  }
  EXPECT_EQ(-1, WexObjProvider_Find("WexTModel")) << "only subclasses are created";
  EXPECT_FALSE(WexObjProvider_Exists("wexstatus")) << "names match exactly";
}

TEST(WexProvider, NewMakesAnObjectOfTheClass)
{
  WexObject* object = WexObjProvider_New("WexTestSubThing");
  EXPECT_STREQ("WexTestSubThing", object->ClassName());
  delete object;
}

class WexLateProvider : public WexProvider
{
public:
  const char* ClassName() const override { return "WexLateThing"; }
  WexObject* New() const override { return new WexTestThing; }
};

TEST(WexProvider, RegistrationAfterTheFirstLookupIsIgnored)
{
  // This lookup has to come before the late provider is made; it is what closes the registration.
  EXPECT_TRUE(WexObjProvider_Exists("WexTestThing"));
  WexLateProvider late;
  EXPECT_FALSE(WexObjProvider_Exists("WexLateThing"));
}

TEST(WexProviderDeathTest, UnknownClassStops)
{
  EXPECT_DEATH(
    {
      OrkIofSetBatch();
      WexObjProvider_New("WexNoSuchClass");
    },
    "WexObjProvider; Object of type 'WexNoSuchClass' not defined\n.*ProvNumb >= 0");
}
} // namespace
