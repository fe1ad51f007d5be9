// Description records written in the layouts of earlier versions: each is
// read with the fields its version had, marked for writing, and written
// back in the current layout at the next commit.
#include "WexGuiTest.h"

#include "WexDescrXmManager.h"
#include "WexDescrXmPrimitive.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "OrkTraceDevice.h"

#include <functional>

namespace {
// A record of the past: the class tag of a real description, then the
// fields the case writes, one by one through the store's own encoding.
class WexTestOldDescr : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override
  {
    aDevice.BeginClass(TheTag);
    TheFields(aDevice);
    aDevice.EndClass();
  }

  static const char* TheTag;
  static std::function<void(OrkSaveDevice&)> TheFields;
};

const char* WexTestOldDescr::TheTag = "";
std::function<void(OrkSaveDevice&)> WexTestOldDescr::TheFields;

ORK_STORED_CLASS(WexTestOldDescr, WexModel);

// Writes typed fields in order.
struct Fields {
  OrkSaveDevice& device;

  Fields& Version(short aVersion) { return Value("_theVersion", aVersion); }
  Fields& Text(const char* aName, const char* aText)
  {
    OrkDString text(aText);
    return Value(aName, text);
  }
  Fields& Int(const char* aName, int aValue) { return Value(aName, aValue); }
  Fields& Long(const char* aName, long aValue) { return Value(aName, aValue); }
  Fields& Flag(const char* aName, bool aValue) { return Value(aName, aValue); }
  Fields& Char(const char* aName, char aValue) { return Value(aName, aValue); }
  // A callback descriptor as it is stored: its version, name and arguments.
  Fields& Callback(const char*, const char* aName = "", std::initializer_list<const char*> aArgs = {})
  {
    OrkDStringOrkPersArray args;
    for (const char* arg : aArgs)
      args.Append(OrkDString(arg));
    Version(0).Text("TheName", aName);
    device.Attribute("TheArgs", args);
    return *this;
  }
  template <class T> Fields& Value(const char* aName, T aValue)
  {
    device.Attribute(aName, aValue);
    return *this;
  }
};

// The parts below the class that changed, as the current version writes
// them for the description compiled from the case's source (held in the
// cache while the record is written at the commit).
using BasePart = std::function<void(OrkSaveDevice&, OrkStorable*)>;
const BasePart PrimitivePart = [](OrkSaveDevice& d, OrkStorable* s) {
  dynamic_cast<WexDescrXmPrimitive&>(*s).WexDescrXmPrimitive::Attributes(d);
};
const BasePart ManagerPart = [](OrkSaveDevice& d, OrkStorable* s) {
  dynamic_cast<WexDescrXmManager&>(*s).WexDescrXmManager::Attributes(d);
};
const BasePart CorePart = [](OrkSaveDevice& d, OrkStorable* s) {
  dynamic_cast<WexDescrCore&>(*s).WexDescrCore::Attributes(d);
};

// The label's fields of the current version, the ones before the
// accelerator left as not set.
void CurrentLabel(Fields& f)
{
  f.Version(4).Text("TheLabelText", "Old").Text("TheLabelPixmap", "pix").Text("TheLabelInsensPixmap", "");
  f.Callback("TheUpdateCB", "TestText", {"a"}).Callback("ThePixmapCB").Int("TheAlignment", 2);
  f.Flag("TheRecomputeSize", false).Text("TheFontList", "").Text("TheAccelerator", "");
  f.Text("TheAcceleratorText", "").Char("TheMnemonic", 0);
}

struct OldCase {
  const char* what;
  const char* tag;
  // Sets what the old version had, with the values the fields below write.
  const char* source;
  BasePart base;
  std::function<void(Fields&)> fields;
};

const char* const LabelSource = "% XmLabel: D { labelString = \"Old\"; labelPixmap = \"pix\"; "
                                "LabelUpdateCB = TestText(\"a\"); alignment = XmALIGNMENT_END; recomputeSize = false;";

const OldCase OldCases[] = {
  {"label 0", "WexDescrXmLabel", LabelSource, PrimitivePart,
   [](Fields& f) {
     f.Version(0).Text("TheLabelText", "Old").Text("TheLabelPixmap", "pix").Callback("TheUpdateCB", "TestText", {"a"});
     f.Int("TheAlignment", 2).Flag("TheRecomputeSize", false);
   }},
  {"label 1", "WexDescrXmLabel", "fontList = \"fixed\";", PrimitivePart,
   [](Fields& f) {
     f.Version(1).Text("TheLabelText", "Old").Text("TheLabelPixmap", "pix").Callback("TheUpdateCB", "TestText", {"a"});
     f.Int("TheAlignment", 2).Flag("TheRecomputeSize", false).Text("TheFontList", "fixed");
   }},
  {"label 2", "WexDescrXmLabel", "fontList = \"fixed\"; accelerator = \"Ctrl<Key>s\"; mnemonic = \"S\";",
   PrimitivePart,
   [](Fields& f) {
     f.Version(2).Text("TheLabelText", "Old").Text("TheLabelPixmap", "pix").Callback("TheUpdateCB", "TestText", {"a"});
     f.Int("TheAlignment", 2).Flag("TheRecomputeSize", false).Text("TheFontList", "fixed");
     f.Text("TheAccelerator", "Ctrl<Key>s").Text("TheAcceleratorText", "").Char("TheMnemonic", 'S');
   }},
  {"label 3", "WexDescrXmLabel", "labelInsensitivePixmap = \"grey\";", PrimitivePart,
   [](Fields& f) {
     f.Version(3).Text("TheLabelText", "Old").Text("TheLabelPixmap", "pix").Text("TheLabelInsensPixmap", "grey");
     f.Callback("TheUpdateCB", "TestText", {"a"}).Int("TheAlignment", 2).Flag("TheRecomputeSize", false);
     f.Text("TheFontList", "").Text("TheAccelerator", "").Text("TheAcceleratorText", "").Char("TheMnemonic", 0);
   }},
  {"primitive 0", "WexDescrXmLabel", "foreground = \"red\"; shadowThickness = 3;", CorePart,
   [](Fields& f) {
     f.Version(0).Text("TheForeground", "red").Int("TheShadowThickness", 3);
     CurrentLabel(f);
   }},
  {"list 0", "WexDescrXmList", "% XmList: D { ListSglClickCB = TestPick; ListSort = true; listSizePolicy = XmVARIABLE;",
   PrimitivePart,
   [](Fields& f) {
     f.Version(0).Callback("TheCBListSglClick", "TestPick").Callback("TheCBListDblClick");
     f.Callback("TheCBListUpdate").Flag("SortFlag", true).Int("TheScrollBarPolicy", 1).Int("TheSizePolicy", 0);
   }},
  {"list 1", "WexDescrXmList", "% XmList: D { ListUpdateCB = TestList; fontList = \"fixed\";", PrimitivePart,
   [](Fields& f) {
     f.Version(1).Callback("TheCBListSglClick").Callback("TheCBListDblClick").Callback("TheCBListUpdate", "TestList");
     f.Flag("SortFlag", false).Int("TheScrollBarPolicy", 1).Int("TheSizePolicy", 1).Text("TheFontList", "fixed");
   }},
  {"text 0", "WexDescrXmText", "% XmText: D { editMode = XmMULTI_LINE_EDIT; wordWrap = true; TextGetCB = TestGet;",
   PrimitivePart,
   [](Fields& f) {
     f.Version(0).Int("TheEditMode", 0).Flag("TheEditableFlag", true).Flag("TheWordWrapFlag", true);
     f.Flag("TheScrollHorizontal", true).Flag("TheScrollVertical", true).Flag("TheScrollLeftSide", false);
     f.Flag("TheScrollTopSide", false).Callback("TheCBTextUpdate").Callback("TheCBTextGet", "TestGet");
     f.Callback("TheCBLosingFocus").Callback("TheCBQueryEditable");
   }},
  {"text field 0", "WexDescrXmTextField", "% XmTextField: D { columns = 12; LosingFocusCB = TestField(\"x\");",
   PrimitivePart,
   [](Fields& f) {
     f.Version(0).Int("TheNumbOfColumns", 12).Flag("TheEditableFlag", true).Callback("TheCBTextUpdate");
     f.Callback("TheCBTextGet").Callback("TheCBLosingFocus", "TestField", {"x"}).Callback("TheCBQueryEditable");
   }},
  {"row-column 0", "WexDescrXmRowColumn", "% XmRowColumn: D { orientation = XmHORIZONTAL; rowColumnType = XmMENU_BAR;",
   ManagerPart, [](Fields& f) { f.Version(0).Int("TheOrientation", 2).Int("TheType", 1); }},
};

class WexOldRecordTest : public WexGuiTest
{
protected:
  void Reopen()
  {
    CloseSetup();
    OpenSetup(true, false);
  }

  // Every field of the description, as the store would visit them.
  static std::string Dump(OrkHandle& aDescr)
  {
    OrkTraceDevice trace;
    testing::internal::CaptureStdout();
    aDescr->Attributes(trace);
    return testing::internal::GetCapturedStdout();
  }

  // Writes the old record of the case beside the compiled description and
  // answers the addresses of both.
  std::pair<long, long> WriteOld(const OldCase& aCase)
  {
    std::string source = aCase.source;
    if (source.rfind("% ", 0) != 0)
      source = std::string(LabelSource) + " " + source;
    EXPECT_TRUE(Compile("old.td", source + " }\n")) << TheOutput;
    OrkTransaction transaction(WexGetSetupDatabase());
    OrkHandle compiled;
    EXPECT_TRUE(WexSetupMgr->GetToolDescr("D", compiled));
    WexTestOldDescr::TheTag = aCase.tag;
    OrkStorable* held = compiled.operator->();
    WexTestOldDescr::TheFields = [&aCase, held](OrkSaveDevice& aDevice) {
      aCase.base(aDevice, held);
      Fields fields{aDevice};
      aCase.fields(fields);
    };
    OrkHandle old;
    old.NewObject("WexTestOldDescr", *WexGetSetupDatabase());
    transaction.Commit();
    return {compiled.Address(), old.Address()};
  }
};

// Read, the old record equals the description compiled from a source with
// the same settings, and it is marked for writing; after the commit it is
// stored in the current layout: read again it is equal and unmarked.
TEST_F(WexOldRecordTest, OldVersionsAreReadAndRewrittenInTheCurrentOne)
{
  for (const OldCase& c : OldCases) {
    std::pair<long, long> addresses = WriteOld(c);
    Reopen();
    for (bool rewritten : {false, true}) {
      OrkTransaction transaction(WexGetSetupDatabase());
      OrkHandle compiled, old;
      compiled.SetAddress(addresses.first, WexGetSetupDatabase());
      old.SetAddress(addresses.second, WexGetSetupDatabase());
      EXPECT_STREQ(c.tag, old->ClassName()) << c.what;
      EXPECT_EQ(Dump(compiled), Dump(old)) << c.what;
      EXPECT_EQ(!rewritten, old->IsUpdated()) << c.what;
      // Written back, if marked, at the end of this transaction.
      transaction.Commit();
    }
    Reopen();
  }
}
} // namespace
