// The provider registry: creation by class name, registrations at any time,
// a name registered twice, and the sorted list of names.
#include "OrkObjTestModel.h"
#include "OrkPersProvider.h"
#include "OrkStopTest.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// A provider made during the test, after lookups have sorted the registry.
class LateProvider : public OrkPersProvider
{
public:
  // Keeps the pointer, not a copy, so the name must outlive the provider; the tests pass literals.
  // Constructing a provider makes its name findable, and destroying it takes the name out again.
  explicit LateProvider(const char* aName) : TheName(aName) {}
  const char* ClassName() const override { return TheName; }
  // Makes the same class whatever TheName says, which is enough for tests that only look up names.
  OrkStorable* New() const override { return new OrkObjTestOther; }

private:
  const char* TheName;
};

} // namespace

TEST(OrkPersProviderTest, ObjectsAreMadeByClassName)
{
  // The caller owns the new object.
  std::unique_ptr<OrkStorable> item(OrkObjProvider_New("OrkObjTestItem"));
  EXPECT_STREQ("OrkObjTestItem", item->ClassName());
  EXPECT_TRUE(item->IsOfType("OrkAssociable"));
  EXPECT_TRUE(item->IsOfType("OrkNameable"));
  EXPECT_TRUE(item->IsOfType("OrkStorable"));
  EXPECT_TRUE(item->IsOfType("OrkPersistent"));
  // Type names are compared with regard to case.
  EXPECT_FALSE(item->IsOfType("orkobjtestitem"));
  EXPECT_TRUE(OrkObjProvider_Exists("OrkMasterObject"));
  EXPECT_TRUE(OrkObjProvider_Exists("OrkHashTable"));
  EXPECT_TRUE(OrkObjProvider_Exists("OrkHashEntry"));
  EXPECT_FALSE(OrkObjProvider_Exists("OrkNoSuchClass"));
  EXPECT_EQ(-1, OrkObjProvider_Find("OrkNoSuchClass"));
}

TEST(OrkPersProviderTest, LateRegistrationsAreFoundAndListedInOrder)
{
  // This lookup also comes before the provider exists, so the next one must notice a later
  // registration.
  EXPECT_FALSE(OrkObjProvider_Exists("AAALateClass"));
  {
    LateProvider late("AAALateClass");
    EXPECT_TRUE(OrkObjProvider_Exists("AAALateClass"));
    // "AAA" sorts before the "Ork" names, so index 0 shows that the newcomer was sorted in, not
    // appended.
    EXPECT_EQ(0, OrkObjProvider_Find("AAALateClass"));
    OrkDStringOrkTmpArray names;
    // Must not survive: TypeNames replaces the content of the array it is given.
    names.Append("stale");
    OrkObjProvider_TypeNames(names);
    ASSERT_GT(names.Size(), 3);
    EXPECT_STREQ("AAALateClass", names[0]);
    for (int i = 1; i < names.Size(); i++)
      EXPECT_LT(strcmp(names[i - 1], names[i]), 0);
  }
  EXPECT_FALSE(OrkObjProvider_Exists("AAALateClass"));
}

TEST(OrkPersProviderTest, SecondProviderOfANameIsWarnedAndIgnored)
{
  LateProvider first("ZZZTwice");
  // Looks the name up while it has one provider, so the second arrives in a registry already in
  // use.
  OrkObjProvider_Exists("ZZZTwice");
  LateProvider second("ZZZTwice");
  // Capture starts after both constructors, so the warning must come from the lookup, not from the
  // registration.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(OrkObjProvider_Exists("ZZZTwice"));
  std::string warned = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, warned.find("Provider of class 'ZZZTwice' registered twice")) << warned;
  OrkDStringOrkTmpArray names;
  OrkObjProvider_TypeNames(names);
  int count = 0;
  for (int i = 0; i < names.Size(); i++)
    count += strcmp(names[i], "ZZZTwice") == 0 ? 1 : 0;
  EXPECT_EQ(1, count);
}

TEST(OrkPersProviderDeathTest, UnknownClassStops)
{
  EXPECT_STOP(OrkObjProvider_New("OrkNoSuchClass"), "OrkObjProvider; Object of type 'OrkNoSuchClass' not defined");
}
