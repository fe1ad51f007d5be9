/*
 * Runs the library, attribute and notification calls of persistent models against a test database.
 * Objects come from NewModel or NewObject on TheDb; a test then changes a library and compares the
 * names, the status and the parent links that result, so that a refused call is shown to leave the
 * library as it was. Names and ExpectStatus carry the shared checks. Tests about notification put
 * a WexTestToolLink in place first and compare the calls it recorded, clearing or scoping that
 * record so that setup work does not count.
 */
#include "WexTestDb.h"
#include "WexTestToolLink.h"

#include "WexAssocDefs.h"
#include "WexAttribute.h"
#include "WexCBArgs.h"
#include "WexIdDefs.h"
#include "WexModel.h"

#include "OrkPersProvider.h"

#include <algorithm>

namespace {
// A model whose library refuses names that begin with "bad", after the
// checks of the base: the last step of a rename can then fail.
class WexTestRefusingModel : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  bool AddLibItem(const OrkDString& aName, OrkHandle& aItem, WexStatusWexHandle& aStatus) override
  {
    if (strncmp(aName, "bad", 3) == 0) {
      // The base method is not reached on this path, so the status must be made here; a rename
      // that fails on this step has no other source for it.
      CreateStatus(WexIdErrUserError, aStatus);
      aStatus->SetSeverity(WexSeverity::Error);
      return false;
    }
    return WexModel::AddLibItem(aName, aItem, aStatus);
  }
};
ORK_STORED_CLASS(WexTestRefusingModel, WexModel);

class WexModelTest : public WexTestDbFixture
{
protected:
  // The type is given by class name, so a subclass such as WexTestRefusingModel can be made and
  // still be used through the base handle; its virtual AddLibItem is the one that runs.
  WexModelOrkHandle NewModel(const char* aType = "WexModel")
  {
    WexModelOrkHandle model;
    model.NewObject(aType, *TheDb);
    return model;
  }

  // Copies the names into standard strings, so that the result outlives the temporary array and
  // can be compared with a whole expected list in one check.
  std::vector<std::string> Names(WexModelOrkHandle& aLibrary)
  {
    OrkDStringOrkTmpArray names;
    EXPECT_TRUE(aLibrary->GetLibItemNames(names));
    std::vector<std::string> out;
    for (int i = 0; i < names.Size(); i++)
      out.push_back(static_cast<const char*>(names[i]));
    return out;
  }

  // A null aItemName means that the parameter must be absent, not merely empty. The first check is
  // an ASSERT, so a null status leaves this helper before it is dereferenced; the calling test
  // still goes on.
  void ExpectStatus(WexStatusWexHandle& aStatus, const WexId& aId, const char* aItemName)
  {
    ASSERT_FALSE(aStatus.IsNull());
    EXPECT_EQ(aId, aStatus->GetId()) << aStatus->GetId().GetName();
    EXPECT_EQ(WexSeverity::Error, aStatus->GetSeverity());
    OrkDString value;
    EXPECT_EQ(aItemName != nullptr, aStatus->GetParameter("LibItemName", value));
    if (aItemName) {
      EXPECT_STREQ(aItemName, value);
    }
  }
};

TEST_F(WexModelTest, AddingTwiceUnderOneNameIsRefused)
{
  WexModelOrkHandle library = NewModel();
  WexModelOrkHandle item = NewModel();
  WexModelOrkHandle other = NewModel();
  WexStatusWexHandle status;
  EXPECT_TRUE(library->AddLibItem("a", item, status));
  EXPECT_TRUE(status.IsNull());
  EXPECT_FALSE(library->AddLibItem("a", other, status));
  ExpectStatus(status, WexIdErrLibItemExists, "a");
  EXPECT_EQ(std::vector<std::string>{"a"}, Names(library));
  // The refused second add must not have replaced the entry: "a" still leads to item and not to
  // other.
  OrkHandle found;
  EXPECT_TRUE(library->GetLibItemQuiet("a", found));
  EXPECT_EQ(item, found);
  EXPECT_EQ(1, item->NumberOfAssocs(WexAssocParent)) << "the item knows its library";
}

TEST_F(WexModelTest, EmptyNamesAndNullItemsAreRefused)
{
  WexModelOrkHandle library = NewModel();
  WexModelOrkHandle item = NewModel();
  WexStatusWexHandle status;
  EXPECT_FALSE(library->AddLibItem("", item, status));
  ExpectStatus(status, WexIdErrLibItemWithNoName, nullptr);
  // The name "x" is valid here, so the null item is the only reason left for the refusal.
  OrkHandle none;
  EXPECT_FALSE(library->AddLibItem("x", none, status));
  ExpectStatus(status, WexIdErrLibInvalidUse, nullptr);
  EXPECT_FALSE(library->AddLibItemQuiet("", item));
  EXPECT_TRUE(Names(library).empty()) << "an empty library appends nothing";
}

// The failing calls with "missing" break two rules at once, and the status shows which check comes
// first. Renaming "missing" to "b" has an unknown source and a taken target, and reports the
// unknown source; renaming "missing" to an empty name reports the empty name. Renaming "a" to
// itself counts as a taken target.
TEST_F(WexModelTest, RenameChecksInOrder)
{
  WexModelOrkHandle library = NewModel();
  WexModelOrkHandle a = NewModel();
  WexModelOrkHandle b = NewModel();
  library->AddLibItemQuiet("a", a);
  library->AddLibItemQuiet("b", b);
  WexStatusWexHandle status;
  EXPECT_FALSE(library->RenameLibItem("a", "a", status));
  ExpectStatus(status, WexIdErrLibItemNotUnique, "a");
  EXPECT_FALSE(library->RenameLibItem("missing", "b", status));
  ExpectStatus(status, WexIdErrLibItemNotFound, "missing");
  EXPECT_FALSE(library->RenameLibItem("missing", "", status));
  ExpectStatus(status, WexIdErrLibItemWithNoName, nullptr);
  // The handle still holds the status of the last failure; without the release the check for null
  // below could not show that a successful rename sets none.
  status.Release();
  EXPECT_TRUE(library->RenameLibItem("a", "c", status));
  EXPECT_TRUE(status.IsNull());
  EXPECT_EQ((std::vector<std::string>{"b", "c"}), Names(library));
  OrkHandle found;
  EXPECT_TRUE(library->GetLibItemQuiet("c", found));
  EXPECT_EQ(a, found);
  EXPECT_FALSE(library->HasLibItem("a"));
}

TEST_F(WexModelTest, FailedRenameKeepsTheOldName)
{
  // "good" exists and "bad" is free, so the rename passes the ordinary checks and fails only when
  // the override refuses the new name.
  WexModelOrkHandle library = NewModel("WexTestRefusingModel");
  WexModelOrkHandle item = NewModel();
  library->AddLibItemQuiet("good", item);
  WexStatusWexHandle status;
  EXPECT_FALSE(library->RenameLibItem("good", "bad", status));
  EXPECT_EQ(WexIdErrUserError, status->GetId());
  EXPECT_EQ(std::vector<std::string>{"good"}, Names(library));
  OrkHandle found;
  EXPECT_TRUE(library->GetLibItemQuiet("good", found));
  EXPECT_EQ(item, found);
  // One link means that the failed rename neither lost the link to the library nor added a second
  // one.
  EXPECT_EQ(1, item->NumberOfAssocs(WexAssocParent));
}

TEST_F(WexModelTest, RemoveKeepsTheItemAndDeleteDeletesIt)
{
  WexModelOrkHandle library = NewModel();
  WexModelOrkHandle kept = NewModel();
  WexModelOrkHandle gone = NewModel();
  library->AddLibItemQuiet("kept", kept);
  library->AddLibItemQuiet("gone", gone);
  WexStatusWexHandle status;
  EXPECT_TRUE(library->RemoveLibItem("kept", status));
  // Removal cuts the name and the parent link but leaves the object alive, while the delete
  // further down also nulls the handle held here.
  EXPECT_FALSE(kept.IsNull());
  EXPECT_EQ(0, kept->NumberOfAssocs(WexAssocParent));
  EXPECT_EQ(0, kept->NumberOfNames());
  EXPECT_FALSE(library->RemoveLibItem("kept", status));
  ExpectStatus(status, WexIdErrLibItemNotFound, "kept");
  EXPECT_TRUE(library->DeleteLibItemQuiet("gone"));
  EXPECT_TRUE(gone.IsNull());
  EXPECT_TRUE(Names(library).empty());
  EXPECT_FALSE(library->DeleteLibItem("gone", status));
  ExpectStatus(status, WexIdErrLibItemNotFound, "gone");
}

TEST_F(WexModelTest, DeletingALibraryDeletesItsItemsAndTellsTheirWrappers)
{
  WexTestToolLink link;
  WexModelOrkHandle outer = NewModel();
  WexModelOrkHandle inner = NewModel();
  WexModelOrkHandle item = NewModel();
  outer->AddLibItemQuiet("inner", inner);
  inner->AddLibItemQuiet("item", item);
  // Drops what creating and adding recorded, so that the counts below cover the deletion alone.
  // Three models go, outer, inner and item, and each has to be reported once.
  link.TheCalls.clear();
  outer.DeleteObject();
  EXPECT_TRUE(inner.IsNull());
  EXPECT_TRUE(item.IsNull());
  EXPECT_EQ(3, std::count(link.TheCalls.begin(), link.TheCalls.end(), "model WexIdAspectDestruct"));
  EXPECT_EQ(3, std::count(link.TheCalls.begin(), link.TheCalls.end(), "remove"));
}

// Covers a cycle of one, where self is its own item, and a cycle of two, where a and b hold each
// other. A deletion that simply followed the items would never end. Only a is deleted by hand, yet
// b has to go with it.
TEST_F(WexModelTest, LibrariesThatHoldThemselvesAreDeleted)
{
  WexModelOrkHandle self = NewModel();
  self->AddLibItemQuiet("me", self);
  WexModelOrkHandle a = NewModel();
  WexModelOrkHandle b = NewModel();
  a->AddLibItemQuiet("b", b);
  b->AddLibItemQuiet("a", a);
  self.DeleteObject();
  a.DeleteObject();
  EXPECT_TRUE(self.IsNull());
  EXPECT_TRUE(a.IsNull());
  EXPECT_TRUE(b.IsNull());
}

TEST_F(WexModelTest, NotifyIdIsStoredByName)
{
  WexModelOrkHandle model = NewModel();
  // The address is what finds the object again after ReadBack, through a fresh handle.
  long address = model.Address();
  EXPECT_EQ(WexIdAspectLibList, model->GetNotifyId()) << "the default of new models";
  // A second model with another id shows that the stored value is read, and not just the default
  // filled in again.
  WexModelOrkHandle other = NewModel();
  other->SetNotifyId(WexIdAspectPrtCmd);
  long otherAddress = other.Address();
  ReadBack();
  WexModelOrkHandle again;
  again.SetAddress(address, TheDb.get());
  EXPECT_EQ(WexIdAspectLibList, again->GetNotifyId());
  again.SetAddress(otherAddress, TheDb.get());
  EXPECT_EQ(WexIdAspectPrtCmd, again->GetNotifyId());
}

TEST_F(WexModelTest, LibraryChangesAreQueuedOnlyWhileNotificationIsOn)
{
  WexModelOrkHandle library = NewModel();
  WexModelOrkHandle item = NewModel();
  library->SetNotifyId(WexIdAspectSourceFileList);
  library->AddLibItemQuiet("quiet", item);
  {
    WexTestToolLink link;
    link.TheNotificationOn = false;
    library->RemoveLibItemQuiet("quiet");
    EXPECT_TRUE(link.TheCalls.empty());
    link.TheNotificationOn = true;
    library->AddLibItemQuiet("loud", item);
    // The comparison includes the order: the library's own notify id comes first, then the general
    // list id.
    EXPECT_EQ((std::vector<std::string>{"queue WexIdAspectSourceFileList", "queue WexIdAspectLibList"}),
              link.TheCalls);
  }
  // The link has left its scope by now. Nothing is checked afterwards; the call only has to
  // return.
  library->NotifyChanged(WexIdAspectInitialize);
}

TEST_F(WexModelTest, StringAttributesStoreTheValueAndNotifyTheOwner)
{
  WexTestToolLink link;
  WexModelOrkHandle model = NewModel();
  WexAttrStringOrkHandle attribute;
  attribute.NewObject(*TheDb);
  attribute->SetAspect("WexIdAspectPrtFile");
  model->AddAttribute("Title", attribute);
  // Clears the mark left by the setup, so that IsUpdated below can only come from SetAttribute.
  attribute->ClearUpdate();
  link.TheCalls.clear();
  WexCBArgs in;
  in.SetValue("hello");
  model->SetAttribute("Title", in);
  EXPECT_TRUE(attribute->IsUpdated());
  EXPECT_EQ(std::vector<std::string>{"queue WexIdAspectPrtFile"}, link.TheCalls);
  WexCBArgs out;
  model->GetAttribute("Title", out);
  OrkDString value;
  out.GetValue(value);
  EXPECT_STREQ("hello", value);
  // Arguments without a value must store an empty string. As out still holds "hello" from before,
  // GetAttribute also has to overwrite it.
  WexCBArgs empty;
  model->SetAttribute("Title", empty);
  model->GetAttribute("Title", out);
  out.GetValue(value);
  EXPECT_STREQ("", value);
}

TEST_F(WexModelTest, AttributeMistakesAreReported)
{
  WexModelOrkHandle model = NewModel();
  WexModelOrkHandle notAnAttribute = NewModel();
  // In interactive mode the error lines go to standard output, which is what gets captured here.
  OrkIofSetInteractive();
  testing::internal::CaptureStdout();
  model->AddAttribute("x", notAnAttribute);
  WexCBArgs args;
  // The refused add left no attribute "x", so setting it gives a second error rather than reaching
  // the model.
  model->SetAttribute("x", args);
  model->GetAttribute("nothing", args);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ("***ERROR: Cannot add WexModel, object must be of type WexAttribute.\n"
            "***ERROR: Attribute x not found.\n"
            "***ERROR: Attribute nothing not found.\n",
            out);
}
} // namespace
