/*
 * Implements the stored test classes and the fixtures that open, reopen and drop their database.
 * One Attributes method serves both directions: the device decides whether fields are written or
 * read, so their order fixes the record layout. Static members carry the layout version to write
 * and the counts back to the tests.
 */
#include "OrkObjTestModel.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(OrkObjTestItem, OrkAssociable);
ORK_STORED_CLASS(OrkObjTestOther, OrkStorable);

short OrkObjTestItem::TheWriteVersion = 2;
short OrkObjTestItem::TheLastReadVersion = 0;
int OrkObjTestItem::TheSaveCount = 0;
int OrkObjTestItem::TheDestructCount = 0;

// Descriptors come in mirrored pairs: each names the other's role and swaps the two cardinalities.
const OrkAssocDescr OrkObjTestChildren("ObjTestChildren", asMany, "ObjTestParent", asOne);
const OrkAssocDescr OrkObjTestParent("ObjTestParent", asOne, "ObjTestChildren", asMany);
const OrkAssocDescr OrkObjTestFriends("ObjTestFriends", asMany, "ObjTestFriendOf", asMany);
const OrkAssocDescr OrkObjTestFriendOf("ObjTestFriendOf", asMany, "ObjTestFriends", asMany);

void OrkObjTestItem::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("OrkObjTestItem");
  OrkAssociable::Attributes(aDevice);
  // On restore the 2 is only a starting value; the stored version replaces it and decides which
  // fields follow.
  short version = aDevice.IsSave() ? TheWriteVersion : 2;
  aDevice.Attribute("_theVersion", version);
  if (aDevice.IsRestore())
    TheLastReadVersion = version;
  if (aDevice.IsSave())
    TheSaveCount++;
  aDevice.Attribute("TheValue", TheValue);
  if (version >= 2) {
    aDevice.Attribute("TheText", TheText);
    aDevice.Attribute("TheRef", TheRef);
  } else if (aDevice.IsRestore()) {
    // A version 1 record ends after TheValue, so the text is filled in here and Update marks the
    // object for rewriting.
    TheText = "upgraded";
    Update();
  }
  aDevice.EndClass();
}

void OrkObjTestOther::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("OrkObjTestOther");
  OrkStorable::Attributes(aDevice);
  aDevice.EndClass();
}

void OrkObjTestItem::Destruct()
{
  TheDestructCount++;
  OrkAssociable::Destruct();
}

void OrkObjDbTest::SetUp()
{
  // A test may have left 1 here; the counters are not reset, so they run on across tests.
  OrkObjTestItem::TheWriteVersion = 2;
  TheDb.reset(new OrkDatabase);
}

void OrkObjDbTest::TearDown()
{
  TheDb.reset();
}

void OrkObjDbTest::Create(int aBlockSize)
{
  ASSERT_TRUE(TheDb->CreateDB(Name().c_str(), TheStatus, aBlockSize)) << TheStatus.Code();
}

bool OrkObjDbTest::Reopen(OrkOpenModes aMode)
{
  // The old database is destroyed, and so closed, before OpenDB touches the same file.
  TheDb.reset(new OrkDatabase);
  return TheDb->OpenDB(Name().c_str(), TheStatus, aMode);
}

void OrkObjDbTest::Close()
{
  TheDb.reset(new OrkDatabase);
}

OrkObjTestItemOrkHandle OrkObjDbTest::NewItem(long aValue)
{
  OrkObjTestItemOrkHandle item;
  item.NewObject(*TheDb);
  item->TheValue = aValue;
  return item;
}

OrkMasterObjectOrkHandle OrkObjDbTest::Master()
{
  OrkMasterObjectOrkHandle master;
  TheDb->MasterObj(master);
  return master;
}

int OrkObjDbTest::FreeBlocks()
{
  return TheDb->GetOrkStorage()->NumberOfFreeBlocks();
}

void OrkObjTxTest::SetUp()
{
  OrkObjDbTest::SetUp();
  Create();
  TheDb->StartTransaction();
}

void OrkObjTxTest::TearDown()
{
  // A test may already have committed by itself.
  if (TheDb->InTransaction())
    TheDb->CommitTransaction();
  OrkObjDbTest::TearDown();
}

void OrkObjTxTest::Cycle()
{
  TheDb->CommitTransaction();
  ASSERT_TRUE(Reopen());
  TheDb->StartTransaction();
}

OrkObjTestItemOrkHandle OrkObjTxTest::At(long aAddress)
{
  OrkObjTestItemOrkHandle item;
  item.SetAddress(aAddress, TheDb.get());
  return item;
}
