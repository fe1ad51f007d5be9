/*
 * Compiles small td sources and checks what becomes of the widget descriptions in them, first as
 * data and then as real widgets. WexXmDescrTest turns the description named D into a list of
 * resource texts that is compared with a table; a second table holds sources whose compilation has
 * to fail. WexXmWindowTest goes the whole way: Open compiles a tool W, opens it on a wrapper with
 * a publisher of test callbacks and leaves it in TheTool, from where Find reaches the widgets by
 * name, so Open has to run first.
 */
#include "WexGuiTest.h"

#include "WexDescrCore.h"
#include "WexTestObjects.h"
#include "WexWidComposite.h"
#include "WexWidgetResources.h"
#include "WexWrp.h"

#include "WexIdDefs.h"

#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <memory>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace {
class WexXmDescrTest : public WexGuiTest
{
protected:
  // The resources the description named D passes: "name=value", or only the
  // name for those passed by address (strings, compound strings, fonts).
  std::vector<std::string> Resources(const std::string& aSource)
  {
    EXPECT_TRUE(Compile("r.td", aSource)) << aSource << TheOutput;
    WexTransaction transaction(WexGetSetupDatabase());
    OrkHandle item;
    EXPECT_TRUE(WexSetupMgr->GetToolDescr("D", item)) << aSource;
    WexDescrCoreOrkHandle descr = item;
    WexWidgetResources resources;
    // The list comes back in the order in which the description adds its resources, and the tables
    // compare that order too.
    descr->FillResources(resources);
    std::vector<std::string> out;
    for (Cardinal i = 0; i < resources.Count(); i++) {
      std::string name = resources.Args()[i].name;
      // An address differs from run to run, so the number behind these three names could not stand
      // in a table; for them the test only proves that the resource is passed.
      bool address = name == XmNlabelString || name == XmNacceleratorText || name == XmNaccelerator;
      out.push_back(address ? name : name + "=" + std::to_string(resources.Args()[i].value));
    }
    return out;
  }
};

// The source has to call its description D, the name Resources looks up.
struct ResourceCase {
  const char* source;
  std::vector<std::string> resources;
};

// A bare XmLabel passes five resources; highlightThickness joins them once it is set, even to 0.
// Some keys leave no trace in the list: spacing = 0, an empty mnemonic, an acceleratorText without
// accelerator, and ButtonCB and subMenuId, which are no plain values.
TEST_F(WexXmDescrTest, EachKindPassesItsResourcesAlwaysOrWhenSet)
{
  // The numbers are those of the Motif constants: XmVERTICAL is 1 and XmHORIZONTAL 2, so a
  // separator lies flat by default while a row column stands upright. A mnemonic is the code of
  // the first character, "File" giving 70 for 'F'. Both modal words for dialogStyle give 1.
  const ResourceCase cases[] = {
    {"% XmLabel: D { }", {"borderWidth=0", "shadowThickness=2", "labelString", "alignment=1", "recomputeSize=1"}},
    {"% XmLabel: D { highlightThickness = 0; alignment = XmALIGNMENT_END; recomputeSize = FALSE; }",
     {"borderWidth=0", "shadowThickness=2", "highlightThickness=0", "labelString", "alignment=2", "recomputeSize=0"}},
    {"% XmLabel: D { accelerator = \"Ctrl<Key>q\"; mnemonic = \"File\"; }",
     {"borderWidth=0", "shadowThickness=2", "labelString", "alignment=1", "recomputeSize=1", "accelerator",
      "acceleratorText", "mnemonic=70"}},
    {"% XmPushButton: D { acceleratorText = \"Ctrl+Q\"; mnemonic = \"\"; ButtonCB = Go; }",
     {"borderWidth=0", "shadowThickness=2", "labelString", "alignment=1", "recomputeSize=1"}},
    {"% XmToggleButton: D { spacing = 0; indicatorSize = 12; }",
     {"borderWidth=0", "shadowThickness=2", "labelString", "alignment=1", "recomputeSize=1", "indicatorSize=12"}},
    {"% XmCascadeButton: D { subMenuId = File; shadowThickness = 1; }",
     {"borderWidth=0", "shadowThickness=1", "labelString", "alignment=1", "recomputeSize=1"}},
    {"% XmSeparator: D { }", {"borderWidth=0", "shadowThickness=2", "separatorType=5", "orientation=2", "margin=0"}},
    {"% XmSeparator: D { separatorType = XmDOUBLE_LINE; orientation = XmVERTICAL; margin = 4; }",
     {"borderWidth=0", "shadowThickness=2", "separatorType=2", "orientation=1", "margin=4"}},
    {"% XmRowColumn: D { }",
     {"borderWidth=0", "shadowThickness=3", "rowColumnType=0", "orientation=1", "numColumns=1", "radioAlwaysOne=1",
      "radioBehavior=0"}},
    {"% XmRowColumn: D { rowColumnType = XmMENU_BAR; orientation = XmHORIZONTAL; packing = XmPACK_NONE; }",
     {"borderWidth=0", "shadowThickness=3", "rowColumnType=1", "orientation=2", "packing=3", "numColumns=1",
      "radioAlwaysOne=1", "radioBehavior=0"}},
    {"% XmBulletinBoard: D { }", {"autoUnmanage=0", "borderWidth=0", "shadowThickness=3"}},
    {"% XmForm: D { dialogStyle = XmDIALOG_APPLICATION_MODAL; }",
     {"dialogStyle=1", "autoUnmanage=0", "borderWidth=0", "shadowThickness=3"}},
    {"% XmBulletinBoard: D { dialogStyle = XmDIALOG_PRIMARY_APPLICATION_MODAL; }",
     {"dialogStyle=1", "autoUnmanage=0", "borderWidth=0", "shadowThickness=3"}},
    {"% XmPulldownMenu: D { tearOffModel = XmTEAR_OFF_ENABLED; }",
     {"borderWidth=0", "shadowThickness=3", "orientation=1", "tearOffModel=0"}},
    {"% XmPopupMenu: D { orientation = XmHORIZONTAL; }",
     {"borderWidth=0", "shadowThickness=3", "orientation=2"}},
  };
  // Every case describes D anew in the same test, so a later compile has to replace the
  // description of the case before.
  for (const ResourceCase& c : cases)
    EXPECT_EQ(c.resources, Resources(c.source)) << c.source;
}

struct WordError {
  const char* source;
  const char* message;
};

// Words are the Motif constants' names, exactly; a key the kind does not
// know, or a nested description in a simple widget, fails the description.
TEST_F(WexXmDescrTest, UnknownWordsAndKeysFailTheFile)
{
  // The first seven sources hold a word their key does not take, the last three a key or nested
  // description the kind refuses. XmNO_LINE is a Motif constant and still refused: a word must be
  // one the description itself takes.
  const WordError cases[] = {
    {"% XmLabel: D { alignment = right; }", "Unknown value for alignment."},
    {"% XmRowColumn: D { orientation = vertical; }", "Unknown value for orientation."},
    {"% XmRowColumn: D { rowColumnType = XmMENU; }", "Unknown value for rowColumnType."},
    {"% XmRowColumn: D { packing = XmPACK_ALL; }", "Unknown value for packing (see documentation)."},
    {"% XmSeparator: D { separatorType = XmNO_LINE; }", "Unknown value for separator type."},
    {"% XmBulletinBoard: D { dialogStyle = XmDIALOG_MODAL; }", "Unknown value for dialog style."},
    {"% XmPulldownMenu: D { tearOffModel = XmTEAR_OFF; }", "Unknown value for tear off model."},
    {"% XmLabel: D { labelString = \"x\"; titel = \"y\"; }", "Load description for: D(XmLabel) failed..."},
    {"% XmPushButton: D { % XmLabel: inner { } }", "Load description for: D(XmPushButton) failed..."},
    {"% XmForm: D { selectionPolicy = 1; }", "Load description for: D(XmForm) failed..."},
  };
  for (const WordError& c : cases) {
    EXPECT_FALSE(Compile("e.td", c.source)) << c.source;
    EXPECT_THAT(TheOutput, HasSubstr(c.message)) << c.source;
    OrkHandle item;
    // A failed source must not leave a half-filled D behind that a later lookup would find.
    EXPECT_FALSE(WexSetupMgr->GetToolDescr("D", item)) << c.source;
  }
}

// The widget kinds need a parent: a tool rooted in one and opened on its
// own is refused and the program goes on.
TEST_F(WexXmDescrTest, AToolRootedInAWidgetKindIsRefusedWithoutAParent)
{
  WEX_NEEDS_DISPLAY();
  // The source itself is valid and compiles; the refusal comes from opening. F stands for the
  // containers, B for the simple widgets.
  ASSERT_TRUE(Compile("f.td", "% XmForm: F { % XmLabel: l { } }\n% XmPushButton: B { }\n")) << TheOutput;
  for (const char* tool : {"F", "B"}) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(WexToolMgr->OpenNamedTool(tool));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                HasSubstr(std::string("Cannot create ") + tool + " without a parent widget."));
  }
}

// The widgets of a window with a menu bar: the cascade button finds its
// menu also when the menu is described after it; the buttons call their
// callbacks; the label and toggle views follow their callbacks.
class WexXmWindowTest : public WexXmDescrTest
{
protected:
  // Returns nothing because the ASSERT macros need a void function; the results go into the
  // members instead.
  void Open(const char* aSource)
  {
    ASSERT_TRUE(Compile("w.td", aSource)) << TheOutput;
    TheWrapper.Create("WexWrp");
    ThePublisher.Create();
    // The publisher has to hang below the wrapper before the tool opens, since a label already
    // asks its callback while the window comes up.
    ThePublisher->SetParent(TheWrapper);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(WexToolMgr->OpenToolOnWrp("W", TheWrapper));
    // Events are handled before the capture ends, so what they print lands in TheOutput too, which
    // until here held the compiler's text.
    ProcessEvents();
    TheOutput = testing::internal::GetCapturedStdout();
    WexToolMgr->GetLastTool(TheTool);
  }

  // The Xt widget at the path of widget names below the tool.
  Widget Find(std::initializer_list<const char*> aPath)
  {
    // Goes down one name at a time and gives null at the first name not found; an empty path gives
    // the widget of the tool itself. Each handle on the way is taken as a composite, so only the
    // last name may be a simple widget.
    WexHandle at = TheTool;
    for (const char* name : aPath) {
      WexHandle child;
      if (!WexWidCompositeWexHandle(at)->FindChild(name, child))
        return nullptr;
      at = child;
    }
    return WexWidCoreWexHandle(at)->GetWidget();
  }

  static std::string LabelText(Widget aWidget)
  {
    XmString text = nullptr;
    // Motif hands out a copy of the compound string, and XmStringUnparse allocates its result;
    // both are freed below, after the text has been copied into out.
    XtVaGetValues(aWidget, XmNlabelString, &text, nullptr);
    char* plain = static_cast<char*>(XmStringUnparse(text, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                     XmOUTPUT_ALL));
    std::string out = plain ? plain : "";
    XtFree(plain);
    XmStringFree(text);
    return out;
  }

  WexWrpWexHandle TheWrapper;
  // Kept as a member so that a test can change the publisher's text and read its call count after
  // Open.
  WexTestPublisherWexHandle ThePublisher;
  WexHandle TheTool;
};

TEST_F(WexXmWindowTest, MenusButtonsAndLabelsWorkOnRealWidgets)
{
  WEX_NEEDS_DISPLAY();
  // The button "file" and the menu "File" differ only in case and are separate children of the
  // bar; "file" comes first and has to be linked to a menu that does not exist yet at that point.
  Open("% TopLevel: W { width = 200; height = 120; % XmForm: form {\n"
       "  % XmRowColumn: bar { rowColumnType = XmMENU_BAR; orientation = XmHORIZONTAL;\n"
       "    % XmCascadeButton: file { labelString = \"File\"; subMenuId = File; }\n"
       "    % XmCascadeButton: lost { labelString = \"Lost\"; }\n"
       "    % XmPulldownMenu: File { % XmPushButton: count { labelString = \"Count\"; ButtonCB = WexTestCount; }\n"
       "      % XmSeparator: line { } } }\n"
       "  % XmLabel: label { labelString = \"before\"; LabelUpdateCB = WexTestGetText; y = 40; }\n"
       "  % XmToggleButton: toggle { ToggleChangedCB = WexTestCount; y = 70; }\n"
       "  % XmPushButton: idle { labelString = \"Idle\"; y = 90; } } }\n");
  // The button "lost" names no submenu, so the message has nothing between its last word and the
  // full stop.
  EXPECT_THAT(TheOutput, HasSubstr("Cannot find submenu ."));
  EXPECT_THAT(TheOutput, testing::Not(HasSubstr("Cannot find submenu File.")));
  Widget file = Find({"form", "bar", "file"});
  ASSERT_NE(nullptr, file);
  Widget menu = nullptr;
  XtVaGetValues(file, XmNsubMenuId, &menu, nullptr);
  EXPECT_EQ(Find({"form", "bar", "File"}), menu);
  Widget label = Find({"form", "label"});
  EXPECT_EQ("before", LabelText(label)) << "an empty first answer leaves the described text";
  ThePublisher->TheText = "after";
  // The update starts at the tool and has to travel down through the form to the label.
  WexWidCoreWexHandle(TheTool)->UpdateView(WexIdAspectInitialize);
  EXPECT_EQ("after", LabelText(label));

  // The publisher counts the label's questions too.
  int before = ThePublisher->TheCalls;
  // Calls the callback list directly, with null call data, in place of a mouse click.
  XtCallCallbacks(Find({"form", "bar", "File", "count"}), XmNactivateCallback, nullptr);
  EXPECT_EQ(before + 1, ThePublisher->TheCalls);
  Widget toggle = Find({"form", "toggle"});
  // The last argument asks for the value-changed callback; both calls change the state, so they
  // add two to the one call of the push button, which makes before + 3.
  XmToggleButtonSetState(toggle, True, True);
  XmToggleButtonSetState(toggle, False, True);
  EXPECT_EQ(before + 3, ThePublisher->TheCalls);
  testing::internal::CaptureStdout();
  // A button without ButtonCB reports itself when pressed and does nothing worse.
  XtCallCallbacks(Find({"form", "idle"}), XmNactivateCallback, nullptr);
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("No callback for XmPushButton idle..."));
}
} // namespace
