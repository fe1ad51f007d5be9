/*
 * Checks the Motif widget descriptions, first as compiled data and then as real widgets. The
 * description tests compile a source and look at the resources passed for the tool D, or at the
 * errors printed. The window tests open a tool, put a text or list into ThePublisher, call
 * UpdateView to bring it into the widgets, and trigger callbacks from the program. What the
 * callbacks did is read back from the publisher's kept text and its call counter; the counter runs
 * on, so it is compared with a value taken just before.
 */
#include "WexXmWindowTest.h"

#include "WexDescrCore.h"
#include "WexTestObjects.h"
#include "WexWidComposite.h"
#include "WexWidXmList.h"
#include "WexWidgetResources.h"
#include "WexWrp.h"

#include "WexIdDefs.h"

#include <Xm/List.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdlib>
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
    // EXPECT is used here because ASSERT returns without a value, which a function with a result
    // does not allow.
    EXPECT_TRUE(Compile("r.td", aSource)) << aSource << TheOutput;
    // Stays open until the function returns, since the description is read through its handle down
    // to the last resource. Nothing is changed, so there is no commit.
    OrkTransaction transaction(WexGetSetupDatabase());
    OrkHandle item;
    EXPECT_TRUE(WexSetupMgr->GetToolDescr("D", item)) << aSource;
    WexDescrCoreOrkHandle descr = item;
    WexWidgetResources resources;
    descr->FillResources(resources);
    std::vector<std::string> out;
    for (Cardinal i = 0; i < resources.Count(); i++) {
      std::string name = resources.Args()[i].name;
      // Addresses differ from run to run and cannot be compared, so these resources are listed by
      // name alone. Names containing "String" are caught by the search, the others are spelt out.
      // A new case with another pointer resource needs its name added here, or the pointer is
      // printed as a number.
      bool address = name.find("String") != std::string::npos || name == XmNacceleratorText ||
                     name == XmNaccelerator || name == XmNdialogTitle || name == XmNdirectory || name == XmNpattern;
      // Xt holds the value as a signed long, so a negative one such as sashIndent=-10 prints as it
      // was set.
      out.push_back(address ? name : name + "=" + std::to_string(resources.Args()[i].value));
    }
    return out;
  }
};

// The resources are compared as a vector, so their order counts as well as their values. Constants
// appear as their Motif numbers: XmALIGNMENT_END is alignment=2, for instance.
struct ResourceCase {
  const char* source;
  std::vector<std::string> resources;
};

TEST_F(WexXmDescrTest, EachKindPassesItsResourcesAlwaysOrWhenSet)
{
  // Zero is treated differently by key: highlightThickness = 0 and sashShadowThickness = 0 are
  // passed on, but a toggle's spacing = 0 and a text field's columns = 0 are left out, so the
  // widget's own default holds. A mnemonic passes the code of its first character, 70 for the F of
  // "File", and an empty one passes nothing. An acceleratorText without an accelerator is dropped.
  // Callback keys, ListSort and subMenuId produce no resource here. The two application-modal
  // dialog words share the number 1.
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
    {"% XmPanedWindow: D { }",
     {"marginHeight=3", "marginWidth=3", "refigureMode=1", "sashHeight=10", "sashIndent=-10", "sashWidth=10",
      "separatorOn=1", "spacing=8", "borderWidth=0", "shadowThickness=3"}},
    {"% XmPanedWindow: D { sashShadowThickness = 0; separatorOn = false; }",
     {"marginHeight=3", "marginWidth=3", "refigureMode=1", "sashHeight=10", "sashIndent=-10",
      "sashShadowThickness=0", "sashWidth=10", "separatorOn=0", "spacing=8", "borderWidth=0", "shadowThickness=3"}},
    {"% XmScrolledWindow: D { }",
     {"scrollBarDisplayPolicy=0", "scrollBarPlacement=0", "scrollingPolicy=1", "borderWidth=0", "shadowThickness=3"}},
    {"% XmScrolledWindow: D { visualPolicy = XmSTATIC; scrollBarPlacement = XmTOP_LEFT; }",
     {"scrollBarDisplayPolicy=0", "scrollBarPlacement=3", "visualPolicy=0", "scrollingPolicy=1", "borderWidth=0",
      "shadowThickness=3"}},
    {"% XmForm: D { dialogStyle = XmDIALOG_APPLICATION_MODAL; }",
     {"dialogStyle=1", "autoUnmanage=0", "borderWidth=0", "shadowThickness=3"}},
    {"% XmBulletinBoard: D { dialogStyle = XmDIALOG_PRIMARY_APPLICATION_MODAL; }",
     {"dialogStyle=1", "autoUnmanage=0", "borderWidth=0", "shadowThickness=3"}},
    {"% XmPulldownMenu: D { tearOffModel = XmTEAR_OFF_ENABLED; }",
     {"borderWidth=0", "shadowThickness=3", "orientation=1", "tearOffModel=0"}},
    {"% XmPopupMenu: D { orientation = XmHORIZONTAL; }",
     {"borderWidth=0", "shadowThickness=3", "orientation=2"}},
    {"% XmList: D { ListSort = Descending; }",
     {"borderWidth=0", "shadowThickness=2", "selectionPolicy=0", "listSizePolicy=1", "scrollBarDisplayPolicy=1"}},
    {"% XmList: D { listSizePolicy = XmRESIZE_IF_POSSIBLE; scrollBarDisplayPolicy = XmSTATIC; }",
     {"borderWidth=0", "shadowThickness=2", "selectionPolicy=0", "listSizePolicy=2", "scrollBarDisplayPolicy=0"}},
    {"% XmText: D { }",
     {"borderWidth=0", "shadowThickness=2", "editMode=1", "editable=1", "wordWrap=0", "scrollHorizontal=1",
      "scrollVertical=1", "scrollLeftSide=0", "scrollTopSide=0"}},
    {"% XmText: D { editMode = XmMULTI_LINE_EDIT; wordWrap = true; editable = false; TextUpdateCB = T; }",
     {"borderWidth=0", "shadowThickness=2", "editMode=0", "editable=0", "wordWrap=1", "scrollHorizontal=1",
      "scrollVertical=1", "scrollLeftSide=0", "scrollTopSide=0"}},
    {"% XmMessageBox: D { okLabelString = \"OK\"; dialogType = XmDIALOG_QUESTION; }",
     {"autoUnmanage=0", "borderWidth=0", "shadowThickness=3", "okLabelString", "cancelLabelString", "helpLabelString",
      "messageString", "dialogType=4"}},
    {"% XmSelectionBox: D { dialogTitle = \"T\"; mustMatch = true; }",
     {"autoUnmanage=0", "borderWidth=0", "shadowThickness=3", "dialogTitle", "okLabelString", "cancelLabelString",
      "helpLabelString", "applyLabelString", "listLabelString", "selectionLabelString", "textColumns=20",
      "dialogType=2", "mustMatch=1"}},
    {"% XmFileSelectionBox: D { dialogTitle = \"T\"; directory = \"/tmp\"; dirListLabelString = \"a\";\n"
     "  fileListLabelString = \"b\"; filterLabelString = \"c\"; pattern = \"*.td\"; }",
     {"autoUnmanage=0", "borderWidth=0", "shadowThickness=3", "dialogTitle", "okLabelString", "cancelLabelString",
      "helpLabelString", "applyLabelString", "listLabelString", "selectionLabelString", "textColumns=20",
      "dialogType=2", "mustMatch=0", "directory", "dirListLabelString", "fileListLabelString", "filterLabelString",
      "pattern", "fileTypeMask=3"}},
    {"% XmTextField: D { columns = 0; }", {"borderWidth=0", "shadowThickness=2", "editable=1"}},
    {"% XmTextField: D { columns = 12; LosingFocusCB = Set(\"x\"); }",
     {"borderWidth=0", "shadowThickness=2", "columns=12", "editable=1"}},
  };
  // The cases reuse one file name and the tool name D, so a new compile has to replace the
  // description of the case before.
  for (const ResourceCase& c : cases)
    EXPECT_EQ(c.resources, Resources(c.source)) << c.source;
}

// The message is a part of the output to be found, not the whole of it.
struct WordError {
  const char* source;
  const char* message;
};

// Words are the Motif constants' names, exactly; a key the kind does not
// know, or a nested description in a simple widget, fails the description.
TEST_F(WexXmDescrTest, UnknownWordsAndKeysFailTheFile)
{
  // A wrong word for a known key gets a message about that key; an unknown key or a misplaced
  // nested description gets the general "Load description" one. Being a Motif constant is not
  // enough: XmNO_LINE is one, yet separatorType refuses it. The selectionPolicy case fails because
  // of its key, whatever the word.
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
    {"% XmForm: D { labelString = \"x\"; }", "Load description for: D(XmForm) failed..."},
    {"% XmList: D { ListSort = up; }", "Unknown value."},
    {"% XmList: D { selectionPolicy = XmSINGLE_SELECT; }", "Load description for: D(XmList) failed..."},
    {"% XmText: D { editMode = XmMULTI_LINE; }", "Unknown value for edit mode."},
    {"% XmScrolledWindow: D { scrollingPolicy = XmMANUAL; }", "Unknown value for scrolling policy."},
    {"% XmMessageBox: D { dialogType = XmDIALOG_SELECTION; }", "Unknown value for dialog type."},
    {"% XmFileSelectionBox: D { fileTypeMask = XmFILE_ANY; }", "Unknown value for file type mask."},
  };
  for (const WordError& c : cases) {
    EXPECT_FALSE(Compile("e.td", c.source)) << c.source;
    EXPECT_THAT(TheOutput, HasSubstr(c.message)) << c.source;
    OrkHandle item;
    // A failed description must not be registered even in part. As the cases share the name D, one
    // left behind would show up here in the next case too.
    EXPECT_FALSE(WexSetupMgr->GetToolDescr("D", item)) << c.source;
  }
}

// The widget kinds need a parent: a tool rooted in one and opened on its
// own is refused and the program goes on.
TEST_F(WexXmDescrTest, AToolRootedInAWidgetKindIsRefusedWithoutAParent)
{
  WEX_NEEDS_DISPLAY();
  // Both descriptions compile without complaint; the refusal comes when they are opened. F is a
  // container with a child and B a simple widget, so both sorts are covered.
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
TEST_F(WexXmWindowTest, MenusButtonsAndLabelsWorkOnRealWidgets)
{
  WEX_NEEDS_DISPLAY();
  // The menu File stands after the button that names it, and the button lost names no menu. The
  // button idle has no callback, for the last check.
  Open("% TopLevel: W { width = 200; height = 120; % XmForm: form {\n"
       "  % XmRowColumn: bar { rowColumnType = XmMENU_BAR; orientation = XmHORIZONTAL;\n"
       "    % XmCascadeButton: file { labelString = \"File\"; subMenuId = File; }\n"
       "    % XmCascadeButton: lost { labelString = \"Lost\"; }\n"
       "    % XmPulldownMenu: File { % XmPushButton: count { labelString = \"Count\"; ButtonCB = WexTestCount; }\n"
       "      % XmSeparator: line { } } }\n"
       "  % XmLabel: label { labelString = \"before\"; LabelUpdateCB = WexTestGetText; y = 40; }\n"
       "  % XmToggleButton: toggle { ToggleChangedCB = WexTestCount; y = 70; }\n"
       "  % XmPushButton: idle { labelString = \"Idle\"; y = 90; } } }\n");
  // With no subMenuId given, the report has nothing between "submenu" and the full stop.
  EXPECT_THAT(TheOutput, HasSubstr("Cannot find submenu ."));
  EXPECT_THAT(TheOutput, testing::Not(HasSubstr("Cannot find submenu File.")));
  Widget file = Find({"form", "bar", "file"});
  ASSERT_NE(nullptr, file);
  Widget menu = nullptr;
  XtVaGetValues(file, XmNsubMenuId, &menu, nullptr);
  // The button must hold the menu pane itself, the same widget that is found by its path below the
  // bar.
  EXPECT_EQ(Find({"form", "bar", "File"}), menu);
  Widget label = Find({"form", "label"});
  EXPECT_EQ("before", LabelText(label)) << "an empty first answer leaves the described text";
  ThePublisher->TheText = "after";
  WexWidCoreWexHandle(TheTool)->UpdateView(WexIdAspectInitialize);
  EXPECT_EQ("after", LabelText(label));

  // The publisher counts the label's questions too.
  int before = ThePublisher->TheCalls;
  // Runs the widget's callback list directly, without a pointer event. The call data is null where
  // a real press would pass a structure, so the callback has to do without it.
  XtCallCallbacks(Find({"form", "bar", "File", "count"}), XmNactivateCallback, nullptr);
  EXPECT_EQ(before + 1, ThePublisher->TheCalls);
  Widget toggle = Find({"form", "toggle"});
  // The last True asks Motif to notify, so switching on and switching off both run
  // ToggleChangedCB. With the menu button's call that makes three calls since before.
  XmToggleButtonSetState(toggle, True, True);
  XmToggleButtonSetState(toggle, False, True);
  EXPECT_EQ(before + 3, ThePublisher->TheCalls);
  testing::internal::CaptureStdout();
  XtCallCallbacks(Find({"form", "idle"}), XmNactivateCallback, nullptr);
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("No callback for XmPushButton idle..."));
}

TEST_F(WexXmWindowTest, ListsSortFollowTheirSelectionAndReportClicks)
{
  WEX_NEEDS_DISPLAY();
  Open("% TopLevel: W { width = 200; height = 200; % XmForm: form {\n"
       "  % XmList: list { ListUpdateCB = WexTestGetList; ListSort = DESCENDING; ListSglClickCB = WexTestKeep;\n"
       "    ListDblClickCB = WexTestCount; } } }\n");
  WexHandle held;
  WexWidCompositeWexHandle(TheTool)->FindChild("form", held);
  // The temporary handle made from held keeps the form, so held itself can receive the list found
  // in it.
  WexWidCompositeWexHandle(held)->FindChild("list", held);
  WexWidXmListWexHandle list = held;
  // Mixed case makes the order telling: C is 67 and a is 97 in ASCII, so C comes last when
  // descending, whereas an order blind to case would put it beside c.
  const char* items[] = {"b", "a", "C", "c"};
  for (const char* item : items)
    ThePublisher->TheList.Append(OrkDString(item));
  WexWidCoreWexHandle(TheTool)->UpdateView(WexIdAspectInitialize);
  int count = 0;
  XmStringTable shown = nullptr;
  // Motif hands out the list's own item table here, not a copy, so it is not freed; the texts
  // unparsed from it below are allocated and are.
  XtVaGetValues(list->GetWidget(), XmNitemCount, &count, XmNitems, &shown, nullptr);
  std::vector<std::string> texts;
  for (int i = 0; i < count; i++) {
    char* text = static_cast<char*>(
      XmStringUnparse(shown[i], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    texts.push_back(text);
    XtFree(text);
  }
  EXPECT_EQ((std::vector<std::string>{"c", "b", "a", "C"}), texts) << "byte order, descending";
  // SingleSelection counts rows from 0 and XmList positions from 1, so row 1 of c, b, a, C is "b"
  // at position 2.
  list->SingleSelection(1);
  EXPECT_STREQ("b", ThePublisher->TheKept);
  EXPECT_EQ(1, ThePublisher->TheKeptInt);
  EXPECT_TRUE(XmListPosSelected(list->GetWidget(), 2));
  // The selection survives a refresh that moves it, and a click on it clears it.
  ThePublisher->TheList.Append(OrkDString("d"));
  // The new item sorts to the front, giving d, c, b, a, C. The selected "b" moves from position 2
  // to 3, so the selection must be restored by item and not by position.
  WexWidCoreWexHandle(TheTool)->UpdateView(WexIdAspectInitialize);
  EXPECT_TRUE(XmListPosSelected(list->GetWidget(), 3));
  // Row 2 is the selected "b" again. The second click clears the selection, and the callback is
  // told so with an empty text.
  list->SingleSelection(2);
  EXPECT_STREQ("", ThePublisher->TheKept);
  EXPECT_FALSE(XmListPosSelected(list->GetWidget(), 3));
  int before = ThePublisher->TheCalls;
  // Row 0 is now "d". WexTestKeep leaves TheCalls alone, so the one call counted is that of
  // ListDblClickCB.
  list->DefaultAction(0);
  EXPECT_STREQ("d", ThePublisher->TheKept) << "the single-click callback runs first";
  EXPECT_EQ(before + 1, ThePublisher->TheCalls);
}

// A menu entry pressed, or a key bound to a callback, while a field holds
// an edit hands the edit over first; the multi-line text only appends what
// extends its text.
TEST_F(WexXmWindowTest, EditedTextReachesTheModelBeforeAButtonActs)
{
  WEX_NEEDS_DISPLAY();
  Open("% TopLevel: W { width = 300; height = 200; % XmForm: form {\n"
       "  % XmTextField: field { LosingFocusCB = WexTestKeep; TextUpdateCB = WexTestGetText; }\n"
       "  % XmText: text { editMode = XmMULTI_LINE_EDIT; TextUpdateCB = WexTestGetText; y = 40; height = 80; }\n"
       "  % XmPushButton: save { labelString = \"Save\"; ButtonCB = WexTestCount; y = 150; }\n"
       "  % XmTextField: keyed { y = 170; TranslationCB = \"<Key>F3:$$\", WexTestCount; } } }\n");
  Widget field = Find({"form", "field"});
  Widget save = Find({"form", "save"});
  // Calling the button's callbacks moves no keyboard focus. The field's LosingFocusCB can
  // therefore run below only because the button's own path hands the pending edit over.
  XtCallCallbacks(save, XmNactivateCallback, nullptr);
  EXPECT_STREQ("", ThePublisher->TheKept) << "an update by the program is no edit";
  // XmTextFieldInsert runs the field's value-changed callbacks as typing does, which makes this
  // count as an edit.
  XmTextFieldInsert(field, 0, const_cast<char*>("typed"));
  XtCallCallbacks(save, XmNactivateCallback, nullptr);
  EXPECT_STREQ("typed", ThePublisher->TheKept);
  // Emptied so that a second hand-over of the same edit would show.
  ThePublisher->TheKept = "";
  XtCallCallbacks(save, XmNactivateCallback, nullptr);
  EXPECT_STREQ("", ThePublisher->TheKept) << "handed over once";
  // The field still holds "typed", and inserting at position 0 puts the new text in front, which
  // gives "keyedtyped".
  XmTextFieldInsert(field, 0, const_cast<char*>("keyed"));
  WexHandle form, keyed;
  ASSERT_TRUE(WexWidCompositeWexHandle(TheTool)->FindChild("form", form));
  ASSERT_TRUE(WexWidCompositeWexHandle(form)->FindChild("keyed", keyed));
  // Runs the first entry of TranslationCB without a key event, and on a different widget from the
  // one that holds the edit.
  WexWidCoreWexHandle(keyed)->CallTransCallback(0, nullptr);
  EXPECT_STREQ("keyedtyped", ThePublisher->TheKept) << "the key's callback comes after the edit";

  Widget text = Find({"form", "text"});
  ThePublisher->TheText = "one\n";
  WexWidCoreWexHandle(TheTool)->UpdateView(WexIdAspectInitialize);
  // Placed inside the text on purpose: a cursor at the end could not show whether the update had
  // moved it.
  XmTextSetInsertionPosition(text, 1);
  // The new text begins with the shown "one\n", so "two\n" is all that has to be appended.
  ThePublisher->TheText = "one\ntwo\n";
  WexWidCoreWexHandle(TheTool)->UpdateView(WexIdAspectInitialize);
  // Motif returns an allocated copy, which the caller frees with XtFree.
  char* shown = XmTextGetString(text);
  EXPECT_STREQ("one\ntwo\n", shown);
  XtFree(shown);
  EXPECT_EQ(1, XmTextGetInsertionPosition(text)) << "appending leaves the cursor";
  // This does not begin with the shown text, so appending would be wrong and the whole text is
  // replaced.
  ThePublisher->TheText = "other";
  WexWidCoreWexHandle(TheTool)->UpdateView(WexIdAspectInitialize);
  shown = XmTextGetString(text);
  EXPECT_STREQ("other", shown);
  XtFree(shown);
}
// A field sized in columns is as wide as that many "0" of its font, within
// half of the font's widest glyph, whether the locale draws with font sets
// (UTF-8), where Motif would count each column as wide as the widest glyph,
// or with the plain font; a field placed with a width keeps it.
TEST_F(WexXmWindowTest, AFieldSizedInColumnsIsAsWideInEveryLocale)
{
  WEX_NEEDS_DISPLAY();
  const char* font = "-*-helvetica-medium-r-normal--12-*-*-*-*-*-iso8859-1";
  // Compiled before the window is opened, because the fields refer to the font by the name Normal.
  ASSERT_TRUE(Compile("f.fnt", std::string("Normal = \"") + font + "\";\n")) << TheOutput;
  // The field wide has no width of its own and takes it from its columns; given has both, to show
  // which one wins.
  Open("% TopLevel: W { % XmForm: form {\n"
       "  % XmRowColumn: row { orientation = XmHORIZONTAL;\n"
       "    % XmTextField: wide { columns = 30; fontList = \"Normal\"; } }\n"
       "  % XmTextField: given { x = 10; y = 60; columns = 30; width = 100; fontList = \"Normal\"; } } }\n");
  // Loaded directly from the X server, so the expected widths do not come from the code under
  // test.
  XFontStruct* plain = XLoadQueryFont(WexToolMgr->GetDisplay(), font);
  ASSERT_NE(nullptr, plain);
  const int digit = XTextWidth(plain, "0", 1), widest = plain->max_bounds.width;
  XFreeFont(WexToolMgr->GetDisplay(), plain);
  // Otherwise both ways of counting would agree and the test would prove nothing. With a "0" of 7
  // pixels and a widest glyph of 12, say, 30 columns are 210 pixels one way and 360 the other, far
  // beyond the tolerance of 6.
  ASSERT_LT(digit, widest) << "a font whose widest glyph is wider than its \"0\"";
  Widget wide = Find({"form", "row", "wide"});
  Dimension width = 0, margin = 0, shadow = 0, highlight = 0;
  XmFontList fonts = nullptr;
  // Xt writes a value in the resource's own size, so the receiving variables have to be of type
  // Dimension.
  XtVaGetValues(wide, XmNwidth, &width, XmNmarginWidth, &margin, XmNshadowThickness, &shadow,
                XmNhighlightThickness, &highlight, XmNfontList, &fonts, nullptr);
  // Margin, shadow and highlight lie on both sides of the text and so count twice.
  EXPECT_NEAR(30 * digit + 2 * (margin + shadow + highlight), width, widest / 2);
  XmFontContext context;
  ASSERT_TRUE(XmFontListInitFontContext(&context, fonts));
  XmFontType type = XmFONT_IS_FONT;
  // Fills in the type of the first entry in the field's font list, which is enough to tell a font
  // set from a plain font.
  XmFontListEntryGetFont(XmFontListNextEntry(context), &type);
  XmFontListFreeFontContext(context);
  // MB_CUR_MAX is above 1 in a multi-byte locale such as UTF-8, where a font set is expected.
  EXPECT_EQ(MB_CUR_MAX > 1 ? XmFONT_IS_FONTSET : XmFONT_IS_FONT, type) << "the font of the locale";
  XtVaGetValues(Find({"form", "given"}), XmNwidth, &width, nullptr);
  EXPECT_EQ(100, width);
}
} // namespace
