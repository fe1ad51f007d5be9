#include "WexGuiTest.h"

#include "WexCBArgs.h"
#include "WexDescrGroup.h"
#include "WexModel.h"

using testing::HasSubstr;

namespace {
struct ModelSource {
  const char* source;
  bool compiles;
  const char* message;
};

// An unknown key fails a model description unless an attribute that loads
// follows it; a nested item of another kind is left out.
TEST_F(WexGuiTest, ModelDescriptionsReadTheirKeysAndAttributes)
{
  const ModelSource cases[] = {
    {"% Model: M { foo = X; }", false, "Load description for: M(Model) failed..."},
    {"% Model: M { foo = X; % Attribute: Note { } }", true, ""},
    {"% Model: M { ObjectType = WexModel; % Attribute: Note { Aspect = A; colour = red; } }", false,
     "Load description for: Note(Attribute) failed..."},
    {"% Model: M { % TopLevel: T { } }", true, "WexDescrModel contains a non attribute type (WexDescrTopLevel)."},
  };
  for (const ModelSource& c : cases) {
    EXPECT_EQ(c.compiles, Compile("m.td", c.source)) << c.source << TheOutput;
    EXPECT_THAT(TheOutput, HasSubstr(c.message)) << c.source;
  }
}

// A model made by type name takes its class and attributes from its
// description; an attribute of an unknown class is left out.
TEST_F(WexGuiTest, ModelsAreMadeAsTheirDescriptionSays)
{
  ASSERT_TRUE(Compile("m.td", "% Model: ZtGroup { ObjectType = WexDescrGroup;\n"
                              "  % Attribute: Note { Aspect = WexIdAspectGroupComment; }\n"
                              "  % Attribute: Odd { ObjectType = NoSuchAttr; } }\n"
                              "% Model: Broken { ObjectType = NoSuchModel; }\n"))
    << TheOutput;
  OrkTransaction transaction(WexGetSetupDatabase());
  OrkHandle made;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(WexSetupMgr->CreateModelInDB("ZtGroup", made, WexGetSetupDatabase()));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Cannot create object of type NoSuchAttr."));
  EXPECT_STREQ("WexDescrGroup", made->ClassName());
  WexModelOrkHandle model = made;
  WexCBArgs set, get;
  set.SetValue("hi");
  model->SetAttribute("Note", set);
  model->GetAttribute("Note", get);
  OrkDString note;
  get.GetValue(note);
  EXPECT_STREQ("hi", note);
  testing::internal::CaptureStdout();
  OrkHandle broken;
  EXPECT_FALSE(WexSetupMgr->CreateModelInDB("Broken", broken, WexGetSetupDatabase()));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Cannot create object of type NoSuchModel."));
  OrkHandle plain;
  EXPECT_TRUE(WexSetupMgr->CreateModelInDB("WexModel", plain, WexGetSetupDatabase())) << "no description: the class";
  transaction.Commit();
}
} // namespace
