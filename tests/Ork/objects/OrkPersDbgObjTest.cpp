// Raw records: walking a database with debug handles, the raw text form,
// and moving records into another database through an address catalogue.
#include "OrkAddrCat.h"
#include "OrkDbgHandle.h"
#include "OrkInStream.h"
#include "OrkObjTestModel.h"
#include "OrkOutStream.h"
#include "OrkPersDbgObj.h"
#include "OrkStopTest.h"

#include <string>

namespace {

// Supplies the tests with a committed pair of linked items and with the raw text of chosen
// records. Tests compare such dumps before and after a change, or feed them to another database,
// so a difference in the text shows what a raw record lost.
class OrkPersDbgObjTest : public OrkObjDbTest
{
protected:
  // Two items; the first refers to the second. Returns their addresses.
  void MakePair(long& aFirst, long& aSecond)
  {
    Create();
    TheDb->StartTransaction();
    OrkObjTestItemOrkHandle first = NewItem(7), second = NewItem(8);
    // The text form puts each value on a line of its own; the tab and the backslash check that
    // special characters come back unchanged.
    first->TheText = "line\twith\\specials";
    // Gives the first record an address inside its data, which must be translated when the dump
    // moves to another database.
    first->TheRef = second;
    TheDb->CommitTransaction();
    aFirst = first.Address();
    aSecond = second.Address();
  }

  // Each call writes the same dump.txt, so read one dump before asking for the next.
  std::string DumpOf(const std::vector<long>& aAddresses)
  {
    std::string path = TheDir.File("dump.txt");
    OrkOutStream out;
    EXPECT_TRUE(out.Open(path.c_str()));
    for (long address : aAddresses) {
      OrkDbgHandle raw;
      raw.Set(address, TheDb.get());
      EXPECT_TRUE(raw->Dump(out));
    }
    // Closed before the path is returned, because callers read the file at once.
    out.Close();
    return path;
  }
};

} // namespace

TEST_F(OrkPersDbgObjTest, DebugHandlesWalkTheMasterChain)
{
  long first, second;
  MakePair(first, second);
  TheDb->StartTransaction();
  OrkMasterObjectOrkHandle master = Master();
  OrkDbgHandle raw;
  master->FirstObject(raw);
  std::vector<std::string> classes;
  // NextObject moves the same handle along the chain and leaves it null after the last record,
  // which ends the loop.
  for (; !raw.IsNull(); master->NextObject(raw)) {
    OrkDString name;
    raw->GetClassName(name);
    classes.push_back(static_cast<const char*>(name));
    EXPECT_GT(raw->RecordSize(), 0);
    EXPECT_GT(raw->BufferSize(), 0);
  }
  // The chain starts with the master object itself, so two items give three names.
  EXPECT_EQ((std::vector<std::string>{"OrkMasterObject", "OrkObjTestItem", "OrkObjTestItem"}), classes);
  TheDb->CommitTransaction();
}

TEST_F(OrkPersDbgObjTest, RawTextFormOfAPlainRecord)
{
  Create();
  TheDb->StartTransaction();
  OrkObjTestOtherOrkHandle other;
  other.NewObject(*TheDb);
  long address = other.Address();
  OrkMasterObjectOrkHandle master = Master();
  TheDb->CommitTransaction();
  std::string dump = OrkTestReadFile(DumpOf({address}));
  // After the address come pairs of lines, a kind and its value: 8 with the class name, 7 with an
  // address (the master object's, then 0 for none). A lone 9 ends the object.
  std::string expected = "0\n" + std::to_string(address) + "\n8\nOrkObjTestOther\n1\n0\n7\n" +
                         std::to_string(master.Address()) + "\n7\n0\n9\n";
  EXPECT_EQ(expected, dump);
}

TEST_F(OrkPersDbgObjTest, RawObjectWrittenBackKeepsTheRecord)
{
  long first, second;
  MakePair(first, second);
  OrkDbgHandle raw;
  raw.Set(first, TheDb.get());
  std::string before = OrkTestReadFile(DumpOf({first}));
  // Marks the raw object as changed though its bytes are the same, so that Save() has something to
  // write.
  raw->Update();
  TheDb->StartTransaction();
  EXPECT_TRUE(raw.Save());
  TheDb->CommitTransaction();
  // Without another Update() a second Save() answers false.
  EXPECT_FALSE(raw.Save());
  EXPECT_EQ(before, OrkTestReadFile(DumpOf({first})));
}

TEST_F(OrkPersDbgObjTest, DumpLoadsIntoAnotherDatabaseWithNewAddresses)
{
  long first, second;
  MakePair(first, second);
  std::string path = DumpOf({first, second});
  OrkDatabase other;
  ASSERT_TRUE(other.CreateDB(TheDir.File("other").c_str(), TheStatus));
  other.StartTransaction();
  OrkAddrCat catalogue(other.GetOrkStorage());
  OrkInStream in;
  ASSERT_TRUE(in.Open(path.c_str()));
  // Reads through the whole dump first, so that the first record's reference to the second can be
  // translated before the second is loaded.
  ASSERT_TRUE(catalogue.Initialize(in));
  ASSERT_EQ(2, catalogue.NumberOfAddresses());
  // Initialize has consumed the stream, and Load needs it from the start.
  in.Rewind();
  long newFirst = 0, newSecond = 0, again = 0;
  ASSERT_TRUE(catalogue.Translate(first, newFirst));
  ASSERT_TRUE(catalogue.Translate(second, newSecond));
  // Asking again must give the same new address, or a record and the references to it would part.
  ASSERT_TRUE(catalogue.Translate(first, again));
  EXPECT_EQ(newFirst, again);
  // Load takes the next object from the stream, so the new addresses must follow the order of the
  // dump.
  for (long address : {newFirst, newSecond}) {
    OrkDbgHandle raw;
    raw.NewObject(address, &other);
    ASSERT_TRUE(raw->Load(in, catalogue));
    EXPECT_TRUE(raw.Save());
  }
  other.CommitTransaction();
  other.StartTransaction();
  OrkObjTestItemOrkHandle loaded;
  loaded.SetAddress(newFirst, &other);
  EXPECT_EQ(7, loaded->TheValue);
  EXPECT_STREQ("line\twith\\specials", loaded->TheText);
  // The reference now holds the second item's new address, not the one it had in the dump.
  EXPECT_EQ(newSecond, loaded->TheRef.Address());
  other.CommitTransaction();
  long unknown = 0;
  EXPECT_FALSE(catalogue.Translate(123456, unknown));
  EXPECT_EQ(0, unknown);
  EXPECT_FALSE(catalogue.SetNewAddress(123456, 1));
}

TEST_F(OrkPersDbgObjTest, EveryValueKindSurvivesLoadSaveAndDump)
{
  Create();
  // A raw object with the storable's attributes and one value of each kind.
  std::string values = "8\nRawTest\n1\n0\n7\n0\n7\n0\n"
                       "1\n-2\n2\n-5\n3\n1.500000\n4\n2.250000\n5\n-3\n6\nhello\n10\n1\n"
                       "11\n65535\n12\n4294967295\n13\n200\n14\n-7\n15\n4000000000\n";
  std::string path = TheDir.File("raw.txt");
  // The 500 is only the address in the text; the object is stored under the one NewObject gives
  // it.
  OrkTestWriteFile(path, "0\n500\n" + values + "9\n");
  TheDb->StartTransaction();
  OrkAddrCat catalogue(TheDb->GetOrkStorage());
  OrkInStream in;
  ASSERT_TRUE(in.Open(path.c_str()));
  catalogue.Initialize(in);
  in.Rewind();
  OrkDbgHandle raw;
  // Address 0 leaves the choice to the database; the test above passes a translated address
  // instead.
  raw.NewObject(0, TheDb.get());
  long address = raw.GetAddress();
  ASSERT_TRUE(raw->Load(in, catalogue));
  raw->Update();
  ASSERT_TRUE(raw.Save());
  TheDb->CommitTransaction();
  std::string dump = OrkTestReadFile(DumpOf({address}));
  // Only the address line may differ from the input. Values such as 65535 and 4294967295 would
  // show as -1 if read back as signed 16-bit or 32-bit numbers.
  EXPECT_EQ("0\n" + std::to_string(address) + "\n" + values + "9\n", dump);
}

TEST_F(OrkPersDbgObjTest, EmptyRawObjectIsNotDumped)
{
  Create();
  OrkPersDbgObj empty;
  OrkOutStream out;
  ASSERT_TRUE(out.Open(TheDir.File("empty.txt").c_str()));
  // An object that was never loaded is refused before a single byte is written, as the empty file
  // shows.
  EXPECT_FALSE(empty.Dump(out));
  out.Close();
  EXPECT_EQ("", OrkTestReadFile(TheDir.File("empty.txt")));
}

using OrkPersDbgObjDeathTest = OrkPersDbgObjTest;

TEST_F(OrkPersDbgObjDeathTest, MisuseStops)
{
  Create();
  OrkDbgHandle raw;
  raw.Set(0, TheDb.get());
  EXPECT_STOP(raw.Restore(), "Address not valid");
  // This handle was given no database at all, so Restore() stops at an earlier condition than the
  // one with address 0.
  OrkDbgHandle none;
  EXPECT_DEATH(none.Restore(), "TheDatabase");
  EXPECT_DEATH(OrkAddrCat(nullptr), "aStorage != NULL");
}
