/*
 * Drives the wrapper objects behind the tool windows by name: a wrapper is made from its type
 * name, its callbacks are looked up by string, and values travel in and out in a WexCBArgs block.
 * The fixture's helpers cover that round trip, so the tests read as sequences of named calls
 * followed by checks on the answer, the log or the file. The trace mask, the access-control
 * switch, the setup data and the tool manager are shared between wrappers and outlive them, so
 * tests that change the mask or the switch put it back off. The later tests also open real tools
 * and run queued compiles.
 */
#include "WexGuiTest.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexDescrGroup.h"
#include "WexIdDefs.h"
#include "WexLogger.h"
#include "WexMonitor.h"
#include "WexSetupManager.h"
#include "WexStatus.h"
#include "WexTMdlTextFile.h"
#include "WexWidCore.h"
#include "WexWrp.h"

#include "OrkUtil.h"

#include <utime.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

using testing::HasSubstr;
using testing::Not;

namespace {
// Wrappers come back from Make as plain handles that the fixture does not track, so each test ends
// by calling Delete() on its own. The helpers check with EXPECT, which records a failure and lets
// the test go on.
class WexToolWrappersTest : public WexGuiTest
{
protected:
  // The wrapper made by its type name, as the tool manager makes it.
  WexWrpWexHandle Make(const char* aType)
  {
    // The handle is returned even when creation failed, so a caller that must not go on with a
    // null one checks IsNull() itself.
    WexWrpWexHandle wrapper;
    EXPECT_TRUE(WexCreateWrapper(aType, wrapper)) << aType;
    return wrapper;
  }

  // The callback found by name and called with the block; false when the
  // wrapper does not publish it.
  bool Call(WexWrpWexHandle& aWrapper, const char* aName, WexCBArgs& aArgs)
  {
    // The callback object belongs to the caller; unique_ptr frees it after the call, and holds
    // nothing to free on the early return.
    std::unique_ptr<WexCallback> callback(aWrapper->FindCallback(aName));
    if (!callback)
      return false;
    callback->Call(aArgs);
    return true;
  }

  // Calls with an empty block and reads the text the callback left in it.
  std::string TextOf(WexWrpWexHandle& aWrapper, const char* aName)
  {
    WexCBArgs args;
    EXPECT_TRUE(Call(aWrapper, aName, args)) << aName;
    OrkDString text;
    args.GetValue(text);
    // The std::string copies the characters before the local OrkDString is destroyed.
    return static_cast<const char*>(text);
  }

  // The answer is what GetBoolValue returns, not the local handed to it.
  bool BoolOf(WexWrpWexHandle& aWrapper, const char* aName)
  {
    WexCBArgs args;
    EXPECT_TRUE(Call(aWrapper, aName, args)) << aName;
    bool value = false;
    return args.GetBoolValue(value);
  }

  void Switch(WexWrpWexHandle& aWrapper, const char* aName, bool aValue)
  {
    WexCBArgs args;
    args.SetBoolValue(aValue);
    EXPECT_TRUE(Call(aWrapper, aName, args)) << aName;
  }

  // Also used with an empty string for callbacks that act on an earlier choice, such as
  // WexGroupRemoveUser.
  void SetText(WexWrpWexHandle& aWrapper, const char* aName, const char* aValue)
  {
    WexCBArgs args;
    args.SetValue(aValue);
    EXPECT_TRUE(Call(aWrapper, aName, args)) << aName;
  }
};

// A wrapper type name with one callback name it is expected to publish.
struct Published {
  const char* wrapper;
  const char* callback;
};

// Every tool's wrapper is made by its type name and publishes its callbacks
// under the names the tool descriptions use.
TEST_F(WexToolWrappersTest, EveryToolWrapperIsMadeByNameAndPublishesItsCallbacks)
{
  // A wrapper with several rows is made anew for each, so no row depends on the one before.
  const Published cases[] = {
    {"WexWrpLogger", "WexGetLoggerText"},      {"WexWrpLogger", "WexSetLogApplication"},
    {"WexWrpPrinter", "WexPrtSetLandscape"},   {"WexWrpTextFile", "WexValidPrinter"},
    {"WexWrpStatus", "WexMessage"},            {"WexWrpSystemMonitor", "WexMonitorUpdate"},
    {"WexWrpObjectProvider", "WexIconSelected"}, {"WexWrpSettings", "WexIsGACActive"},
    {"WexWrpCompiler", "WexSourceFileExists"}, {"WexWrpLibSourceFiles", "WexAddSourceFile"},
    {"WexWrpLibSourceFiles", "WexLibItemList"}, {"WexWrpLibGroup", "WexActivateGAC"},
    {"WexWrpLibGroup", "WexGroupUserList"},    {"WexWrpGroup", "WexGroupSetComments"},
    {"WexWrpLib", "WexChildren"},              {"WexWrpLibToolDescr", "WexOpenDefaultToolOnCurrentLibItem"},
  };
  for (const Published& c : cases) {
    WexWrpWexHandle wrapper = Make(c.wrapper);
    // ASSERT rather than EXPECT, because the next lines dereference the handle.
    ASSERT_FALSE(wrapper.IsNull()) << c.wrapper;
    EXPECT_TRUE(wrapper->IsOfType(c.wrapper));
    // The callback is looked up but not called, since these wrappers have no model attached.
    std::unique_ptr<WexCallback> callback(wrapper->FindCallback(c.callback));
    EXPECT_TRUE(callback) << c.wrapper << " " << c.callback;
    wrapper.Delete();
  }
}

// One trace category: the callback that switches it, the callback that answers it, and its bit in
// the trace mask.
struct Category {
  const char* setter;
  const char* query;
  int bit;
};

// Each switch of the logger tool turns exactly its bit of the trace mask on
// and off, and each query answers its bit whatever the others are.
TEST_F(WexToolWrappersTest, LoggerSwitchesTurnExactlyTheirCategory)
{
  const Category cases[] = {
    {"WexSetLogChangeUpdate", "WexLogChangeUpdate", 0x1}, {"WexSetLogGarbColl", "WexLogGarbColl", 0x2},
    {"WexSetLogToolHnd", "WexLogToolHnd", 0x4},           {"WexSetLogTransactions", "WexLogTransactions", 0x8},
    {"WexSetLogActions", "WexLogActions", 0x10},          {"WexSetLogApplication", "WexLogApplication", 0x1000000},
  };
  WexWrpWexHandle logger = Make("WexWrpLogger");
  int all = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x1000000;
  // The mask is global, so all six bits are cleared first; otherwise a bit left on earlier could
  // pass for the work of a setter.
  WexTraceOff(all);
  for (const Category& c : cases) {
    // Switching on twice tells setting from flipping: a callback that flipped the bit would leave
    // it off after the second call.
    Switch(logger, c.setter, true);
    Switch(logger, c.setter, true);
    EXPECT_TRUE(WexIsTraceOn(c.bit)) << c.setter;
    // The mask holds the five other bits: for the row with 0x4 it is 0x100001F without 0x4, that
    // is 0x100001B.
    EXPECT_FALSE(WexIsTraceOn(all & ~c.bit)) << c.setter << " switched another category";
    EXPECT_TRUE(BoolOf(logger, c.query));
    // With every category on, the switch-off below has other bits it could wrongly clear.
    WexTraceOn(all);
    Switch(logger, c.setter, false);
    Switch(logger, c.setter, false);
    EXPECT_FALSE(BoolOf(logger, c.query)) << c.query;
    EXPECT_TRUE(WexIsTraceOn(all & ~c.bit)) << c.setter << " switched another category off";
    // Back to all clear, the state the next row starts from.
    WexTraceOff(all);
  }
  logger.Delete();
}

// The logger tool shows the log with the insertion point at the end, and a
// file that cannot be opened comes back as an error naming it.
TEST_F(WexToolWrappersTest, LoggerShowsTheLogAndReportsALogFileThatCannotOpen)
{
  // This model is created by the test and only lent through SetTModel, so the test deletes it too,
  // after the wrapper that uses it.
  WexLoggerWexHandle model;
  model.Create();
  model->Message("first line");
  WexWrpWexHandle logger = Make("WexWrpLogger");
  logger->SetTModel(model);
  WexCBArgs args;
  ASSERT_TRUE(Call(logger, "WexGetLoggerText", args));
  OrkDString text;
  args.GetValue(text);
  EXPECT_THAT(static_cast<const char*>(text), HasSubstr("first line"));
  // Starts at 0 so that the -1 checked below can only have come from the callback's block.
  int position = 0;
  args.GetIntValue(position);
  EXPECT_EQ(-1, position);
  // The block still holds the old text, so the cleared log is read back through a fresh one in
  // TextOf.
  Call(logger, "WexClearLogger", args);
  EXPECT_EQ("", TextOf(logger, "WexGetLoggerText"));

  WexCBArgs open;
  open.SetValue("/no/such/dir/log.txt");
  // Keeps the messages of the expected failure out of the test output; the result is judged by the
  // status in the block.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Call(logger, "WexOpenLogFile", open));
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  WexHandle status;
  open.GetStatus(status);
  ASSERT_FALSE(status.IsNull());
  WexStatusWexHandle error = status;
  EXPECT_EQ(WexSeverity::Error, error->GetSeverity());
  OrkDString name;
  EXPECT_TRUE(error->GetParameter("FileName", name));
  EXPECT_STREQ("/no/such/dir/log.txt", name);
  // The log file is set through a free function, not on this wrapper, so it is reset here rather
  // than left for later tests.
  WexSetLogFile(nullptr);
  logger.Delete();
  model.Delete();
}

// The logger and text-file tools without a model, and the group tool
// without settings, report the fault and go on.
TEST_F(WexToolWrappersTest, UnboundToolsLogAnErrorAndDoNothing)
{
  const Published cases[] = {
    {"WexWrpLogger", "WexGetLoggerText"}, {"WexWrpLogger", "WexClearLogger"},
    {"WexWrpTextFile", "WexGetFileText"}, {"WexWrpTextFile", "WexSaveFileText"},
    {"WexWrpTextFile", "WexPrintTextFile"}, {"WexWrpTextFile", "WexFileNoWriteAccess"},
  };
  for (const Published& c : cases) {
    WexWrpWexHandle wrapper = Make(c.wrapper);
    WexCBArgs args;
    // A marker value: finding it again afterwards shows that the callback returned without writing
    // an answer.
    args.SetValue("kept");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The callback is still found and called; the missing model shows only in the log.
    EXPECT_TRUE(Call(wrapper, c.callback, args));
    // Both streams are joined, so the check does not depend on which of them carries the error.
    std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_THAT(output, HasSubstr("***ERROR:")) << c.callback;
    OrkDString value;
    args.GetValue(value);
    EXPECT_STREQ("kept", value) << c.callback;
    wrapper.Delete();
  }
}

// Saving replaces the file whole; a save that cannot write leaves the old
// file as it was and the text unsaved, so that the tool will not close.
TEST_F(WexToolWrappersTest, TextFileSavesWholeOrNotAtAll)
{
  std::string path = WriteFile("report.txt", "old text\n");
  WexTMdlTextFileWexHandle model;
  model.Create();
  model->SetFileName(path.c_str());
  WexWrpWexHandle tool = Make("WexWrpTextFile");
  tool->SetTModel(model);
  EXPECT_EQ("old text\n", TextOf(tool, "WexGetFileText"));
  EXPECT_TRUE(BoolOf(tool, "WexFileReadAccess"));
  // Changes only the text held by the tool; the file stays as it was until WexSaveFileText, which
  // is why closing is refused next.
  SetText(tool, "WexSetFileText", "new text\n");
  WexHandle status;
  EXPECT_FALSE(tool->CanClose(status));
  WexStatusWexHandle warning = status;
  ASSERT_FALSE(warning.IsNull());
  EXPECT_EQ(WexSeverity::Warning, warning->GetSeverity());

  // Mode 0500 on the directory forbids creating or renaming files in it, while report.txt itself
  // keeps its own permissions. A save that wrote straight into the old file would therefore still
  // succeed and change it, and the check on the old text would catch that.
  chmod(path.substr(0, path.rfind('/')).c_str(), 0500);
  WexCBArgs failed;
  Call(tool, "WexSaveFileText", failed);
  // Write access returns at once, before any check, because the second save needs it.
  chmod(path.substr(0, path.rfind('/')).c_str(), 0700);
  std::ifstream old(path);
  std::stringstream kept;
  kept << old.rdbuf();
  // Root is not bound by the permission bits, so its save goes through and the checks for a
  // refused one do not apply.
  if (geteuid() != 0) {
    failed.GetStatus(status);
    EXPECT_FALSE(status.IsNull()) << "a directory without write access refuses the new file";
    EXPECT_EQ("old text\n", kept.str());
    EXPECT_FALSE(tool->CanClose(status));
  }

  WexCBArgs saved;
  Call(tool, "WexSaveFileText", saved);
  // The same handle has served the earlier calls, so a null here also needs GetStatus to replace
  // what it held.
  saved.GetStatus(status);
  EXPECT_TRUE(status.IsNull());
  std::ifstream in(path);
  std::stringstream now;
  now << in.rdbuf();
  EXPECT_EQ("new text\n", now.str());
  EXPECT_TRUE(tool->CanClose(status));
  tool.Delete();
  model.Delete();
}

// A fresh printer answers its defaults; the orientation switches ignore
// being turned off.
TEST_F(WexToolWrappersTest, PrinterToolEditsTheDefaultPrinter)
{
  WexWrpWexHandle printer = Make("WexWrpPrinter");
  // The wrapper sets up its own model here, so deleting the wrapper is all the cleanup the test
  // does.
  printer->AttachOwnModel();
  EXPECT_EQ("lp", TextOf(printer, "WexPrtCommand"));
  EXPECT_EQ("Untitled.ps", TextOf(printer, "WexPrtFile"));
  EXPECT_TRUE(BoolOf(printer, "WexPrtPrintToFile"));
  EXPECT_FALSE(BoolOf(printer, "WexPrtPrintToPrinter"));
  EXPECT_TRUE(BoolOf(printer, "WexPrtPortrait"));
  // On, then off: the second call must change nothing, so landscape stays chosen. Orientation
  // changes by switching the other one on.
  Switch(printer, "WexPrtSetLandscape", true);
  Switch(printer, "WexPrtSetLandscape", false);
  EXPECT_TRUE(BoolOf(printer, "WexPrtLandscape"));
  EXPECT_FALSE(BoolOf(printer, "WexPrtPortrait"));
  // Unlike the orientation switches, this one does follow false: turning printing to file off
  // selects the printer.
  Switch(printer, "WexPrtSetPrintToFile", false);
  EXPECT_TRUE(BoolOf(printer, "WexPrtPrintToPrinter"));
  SetText(printer, "WexPrtSetCommand", "cat > out.ps");
  EXPECT_EQ("cat > out.ps", TextOf(printer, "WexPrtCommand"));
  printer.Delete();
}

// The group tool edits the selected group's members: the last member takes
// the place of one removed, and another selection forgets the chosen login.
TEST_F(WexToolWrappersTest, GroupToolEditsTheSelectedGroup)
{
  ASSERT_TRUE(Compile("g.td", "% Group: staff { UserId = \"A\"; Comment = \"all\"; }\n"
                              "% Group: other { }\n"))
    << TheOutput;
  WexWrpWexHandle groups = Make("WexWrpLibGroup");
  groups->AttachOwnModel();
  // The selection comes first, because the member callbacks below name no group and work on the
  // selected one.
  SetText(groups, "WexSetLibSelection", "staff");
  SetText(groups, "WexGroupAddUser", "B");
  SetText(groups, "WexGroupAddUser", "C");
  // B is already a member, so this adds nothing: the list stays A, B, C.
  SetText(groups, "WexGroupAddUser", "B");
  SetText(groups, "WexGroupSetUser", "A");
  // The text is empty; the login removed is A, chosen by WexGroupSetUser. C, the last member,
  // moves into A's place, so A, B, C becomes C, B.
  SetText(groups, "WexGroupRemoveUser", "");
  WexCBArgs list;
  Call(groups, "WexGroupUserList", list);
  OrkDStringOrkTmpArray users;
  list.GetValueList(users);
  ASSERT_EQ(2, users.Size());
  EXPECT_STREQ("C", users[0]);
  EXPECT_STREQ("B", users[1]);
  EXPECT_EQ("all", TextOf(groups, "WexGroupComments"));
  SetText(groups, "WexGroupSetUser", "C");
  SetText(groups, "WexSetLibSelection", "other");
  // Going back to staff does not bring back the choice of C, so the removal below has no login to
  // act on and both members stay.
  SetText(groups, "WexSetLibSelection", "staff");
  SetText(groups, "WexGroupRemoveUser", "");
  Call(groups, "WexGroupUserList", list);
  list.GetValueList(users);
  EXPECT_EQ(2, users.Size()) << "the chosen login went with the selection";

  EXPECT_FALSE(BoolOf(groups, "WexIsGACActive"));
  Switch(groups, "WexActivateGAC", true);
  EXPECT_TRUE(BoolOf(groups, "WexIsGACActive"));
  // A second wrapper with a model of its own sees the switch made through the first, and the
  // reverse below: access control is one shared setting. It ends up off, as later tests expect.
  WexWrpWexHandle settings = Make("WexWrpSettings");
  settings->AttachOwnModel();
  EXPECT_TRUE(BoolOf(settings, "WexIsGACActive"));
  Switch(settings, "WexActivateGAC", false);
  EXPECT_FALSE(BoolOf(groups, "WexIsGACActive"));
  settings.Delete();
  groups.Delete();
}

// The status dialog's text is the status's message with its parameters.
TEST_F(WexToolWrappersTest, StatusDialogAnswersItsMessage)
{
  WexWrpWexHandle dialog = Make("WexWrpStatus");
  // Without a status the answer is an empty text, not a failure.
  EXPECT_EQ("", TextOf(dialog, "WexMessage"));
  WexStatusWexHandle status;
  status.Create();
  // The id selects the message and FileName fills in its parameter, so finding the path in the
  // text shows that both were used.
  status->SetId(WexIdErrCannotOpenFile);
  status->AddParameter("FileName", "/x/y");
  WexCBArgs take;
  take.SetValue(WexHandle(status));
  Call(dialog, "WexSetStatus", take);
  EXPECT_THAT(TextOf(dialog, "WexMessage"), HasSubstr("/x/y"));
  dialog.Delete();
  status.Delete();
}

// The compiler and the monitor answer without a model.
TEST_F(WexToolWrappersTest, CompilerAndMonitorAnswerWithoutAModel)
{
  WexWrpWexHandle compiler = Make("WexWrpCompiler");
  EXPECT_FALSE(BoolOf(compiler, "WexSourceFileExists"));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  WexCBArgs none;
  // With no source set, the compile still announces itself, then stops at the suffix, so no
  // success line may follow.
  Call(compiler, "WexCompileFile", none);
  std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_THAT(output, HasSubstr("Compiling: "));
  EXPECT_THAT(output, HasSubstr("Unknown file suffix."));
  EXPECT_THAT(output, testing::Not(HasSubstr("Compiled OK.")));
  // An empty file is enough, as only its existence is asked for; it is not compiled here.
  std::string source = WriteFile("one.msg", "");
  SetText(compiler, "WexSetSourceFile", source.c_str());
  EXPECT_TRUE(BoolOf(compiler, "WexSourceFileExists"));
  EXPECT_EQ(source, TextOf(compiler, "WexSourceFile"));
  compiler.Delete();

  WexWrpWexHandle monitor = Make("WexWrpSystemMonitor");
  EXPECT_EQ("not counted", TextOf(monitor, "WexMonitorNoRegOrkHandles"));
  EXPECT_EQ("not counted", TextOf(monitor, "WexMonitorNoActOrkHandles"));
  EXPECT_EQ("", TextOf(monitor, "WexMonitorActiveToolsList"));
  monitor.Delete();
  WexWrpWexHandle provider = Make("WexWrpObjectProvider");
  WexCBArgs list;
  Call(provider, "WexAvailableWexObjects", list);
  OrkDStringOrkTmpArray names;
  list.GetValueList(names);
  bool listed = false;
  // The place in the list is not relied on, so the whole list is searched for the provider's own
  // type name.
  for (int i = 0; i < names.Size(); i++)
    listed = listed || names[i] == "WexWrpObjectProvider";
  EXPECT_TRUE(listed);
  provider.Delete();
}

// The title of the tool of that description as it opens now.
std::string OpenedTitle(const char* aTool)
{
  EXPECT_TRUE(WexToolMgr->OpenNamedTool(aTool));
  WexHandle tool;
  WexToolMgr->GetLastTool(tool);
  char* name = nullptr;
  std::string title;
  // Reads the title back from the X server, so it is the one the window really carries. XFetchName
  // returns zero when no name is set, leaving the title empty; otherwise the name it allocates
  // must be released with XFree.
  if (XFetchName(WexToolMgr->GetDisplay(), WexWidCoreWexHandle(tool)->GetWindow(), &name)) {
    title = name;
    XFree(name);
  }
  // Closing the tool makes the next call a new opening, which is what shows a recompiled
  // description.
  WexToolMgr->CloseTool(tool);
  return title;
}

// Moves on by one character after each hit, so overlapping matches count too: "aa" is found twice
// in "aaa".
int Occurrences(const std::string& aText, const std::string& aPart)
{
  int count = 0;
  for (size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at + 1))
    count++;
  return count;
}

// Runs the queued compiles; the log they wrote.
std::string RunQueued()
{
  // Google Test allows one capture of a stream at a time, so this must not be called while the
  // caller is capturing stdout.
  testing::internal::CaptureStdout();
  // The count is asked again after each action, so actions queued by a running one are run as
  // well.
  while (WexToolMgr->NumberOfDelayedActions() > 0)
    WexToolMgr->RunDelayedAction();
  return testing::internal::GetCapturedStdout();
}

// A source compiled anew in the compiler shows its change at the next
// opening of the tool.
TEST_F(WexToolWrappersTest, ACompiledChangeShowsAtTheNextOpening)
{
  WEX_NEEDS_DISPLAY();
  std::string source = WriteFile("t.td", "% TopLevel: T { title = \"first\"; width = 100; height = 50; }\n");
  WexWrpWexHandle compiler = Make("WexWrpCompiler");
  SetText(compiler, "WexSetSourceFile", source.c_str());
  WexCBArgs none;
  testing::internal::CaptureStdout();
  // This callback compiles before it returns, so the log is captured around the call; the make
  // list below queues its compiles instead.
  Call(compiler, "WexCompileFile", none);
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Compiled OK."));
  EXPECT_EQ("first", OpenedTitle("T"));
  // Overwrites the same path, so the compiler's source setting still holds and needs no second
  // WexSetSourceFile.
  WriteFile("t.td", "% TopLevel: T { title = \"second\"; width = 100; height = 50; }\n");
  testing::internal::CaptureStdout();
  Call(compiler, "WexCompileFile", none);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ("second", OpenedTitle("T"));
  compiler.Delete();
}

// The make list compiles every new source once, then only the sources
// changed since their last compile.
TEST_F(WexToolWrappersTest, TheMakeListRecompilesOnlyChangedSources)
{
  WEX_NEEDS_DISPLAY();
  std::string a = WriteFile("a.td", "% XmLabel: A { labelString = \"a\"; }\n");
  std::string b = WriteFile("b.td", "% XmLabel: B { labelString = \"b\"; }\n");
  WexWrpWexHandle make = Make("WexWrpLibSourceFiles");
  make->AttachOwnModel();
  SetText(make, "WexAddSourceFile", a.c_str());
  SetText(make, "WexAddSourceFile", b.c_str());
  // Adds a again on purpose: two compiles are expected from three additions.
  SetText(make, "WexAddSourceFile", a.c_str());
  WexCBArgs none;
  Call(make, "WexMakeAll", none);
  std::string first = RunQueued();
  EXPECT_EQ(2, Occurrences(first, "Compiling: ")) << "a source listed twice is compiled once";
  EXPECT_THAT(first, HasSubstr("Compiling: " + a));
  EXPECT_THAT(first, HasSubstr("Compiling: " + b));
  // This message is written by the callback itself, not by a queued action, so it is captured here
  // and not in RunQueued.
  testing::internal::CaptureStdout();
  Call(make, "WexMakeAll", none);
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Nothing to be done for make..."));
  EXPECT_EQ(0, Occurrences(RunQueued(), "Compiling: "));

  // A later modification time: the file changed since it was compiled.
  struct utimbuf later = {time(nullptr) + 60, time(nullptr) + 60};
  // Only the time changes, not the content. The minute ahead matters because utime works in whole
  // seconds: a time of now could equal that of the compile just made and look unchanged.
  ASSERT_EQ(0, utime(a.c_str(), &later));
  Call(make, "WexMakeAll", none);
  std::string second = RunQueued();
  EXPECT_THAT(second, HasSubstr("Compiling: " + a));
  EXPECT_THAT(second, Not(HasSubstr("Compiling: " + b)));
  EXPECT_THAT(second, HasSubstr("Compiled OK."));
  Call(make, "WexCompileAll", none);
  std::string all = RunQueued();
  EXPECT_THAT(all, HasSubstr("Compiling: " + a));
  EXPECT_THAT(all, HasSubstr("Compiling: " + b)) << "compiling all takes the unchanged too";
  make.Delete();
}

// Once access control is on, the administration tools of the setup data
// open only for members of the administrators group, which the user-group
// tool fills.
TEST_F(WexToolWrappersTest, AdministrationToolsOpenOnlyForAdministrators)
{
  WEX_NEEDS_DISPLAY();
  testing::internal::CaptureStdout();
  // Brings in the descriptions of the real tools opened below; what loading prints is thrown away.
  ASSERT_TRUE(WexSetupMgr->LoadSource(ZEMTRA_SOURCE_DIR "/setup/wextools.td"));
  testing::internal::GetCapturedStdout();
  WexWrpWexHandle groups = Make("WexWrpLibGroup");
  groups->AttachOwnModel();
  Switch(groups, "WexActivateGAC", true);
  // A description decides once per run: the stranger and the administrator
  // each ask other tools.
  testing::internal::CaptureStdout();
  // Nobody has been added to the administrators group by this test yet, so the user running it
  // counts as a stranger.
  EXPECT_FALSE(WexToolMgr->OpenNamedTool("WexSettingsTool")) << "opened for a stranger";
  testing::internal::GetCapturedStdout();
  OrkDString login;
  OrkUtilUserName(login);
  SetText(groups, "WexSetLibSelection", "WexAdministrators");
  // The login is that of the user running the test, the one the opening check applies to.
  SetText(groups, "WexGroupAddUser", login);
  for (const char* tool : {"WexUserGroupTool", "WexDevelopmentWindow"})
    EXPECT_TRUE(WexToolMgr->OpenNamedTool(tool)) << tool << " refused to an administrator";
  // The switch is shared by the whole run; left on, it would restrict the tools that later tests
  // open.
  Switch(groups, "WexActivateGAC", false);
  groups.Delete();
}
} // namespace
