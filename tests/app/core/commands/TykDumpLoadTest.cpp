// Dump and load of the time database: the layout of the dump file, the
// round trip into a fresh database, and files that must change nothing.
#include "QamSaveStream.h"
#include "TykAppTestSupport.h"
#include "TykDumpFormat.h"
#include "TykMdlResource.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykModelUtil.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"
#include "WexMdlPrinter.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
// The tests run the dump and load commands on files in the test's own directory. They compare the
// dumps from the %TramvokDump block on, without the header lines above it, and look into the
// database through the models.
class TykDumpLoadTest : public TykDatabaseTest
{
protected:
  void SetUp() override
  {
    // The base class leaves no current user. Here ann is only named, not made: each test decides
    // whether a person ann exists before a load, as a load treats new and known persons
    // differently.
    TykDatabaseTest::SetUp();
    TykSetCurrentUser("ann");
  }

  // Two persons, two projects (one closed), resources and both persons' hours.
  void Fill()
  {
    // Both persons are made before any hours are booked, because a record finds its owner through
    // the current user and fails to initialise when there is no such person.
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle ann = NewPerson("ann");
    ann->SetFirstName("Ann");
    // The quotes here, and the line ends in the remarks and in a comment below, have to be escaped
    // in the dump and read back unchanged.
    ann->SetSurname("Smith \"the\" first");
    ann->SetRptDirectory("/home/ann/rpt");
    ann->SetEmployeeNumber(42);
    ann->SetEmailAddress("ann@example.org");
    ann->SetPhoneWork("123");
    ann->SetPhonePriv("456");
    // With a password and web access, ann's block is one that a load may refuse once she exists;
    // bob's block has neither.
    ASSERT_TRUE(ann->SetPasswd("secret").IsOk());
    ASSERT_TRUE(ann->SetWebAccess(true).IsOk());
    NewPerson("bob");
    TykMdlProjectOrkHandle p1 = NewProject("P1");
    p1->SetDescription("First project");
    p1->SetRemarks("line one\nline two");
    p1->SetCustNumber(7);
    p1->ToggleBillable();
    p1->SetTimeEstimate(100);
    TykAddResource(p1, "ann", 100, 150, false);
    TykAddResource(p1, "bob", 90, 120, true);
    TykMdlProjectOrkHandle p2 = NewProject("P2");
    p2->SetClosedFlag(true);
    // P1 gets three records, two of ann's and one of bob's, and P2 gets one. The loaded and
    // discarded counts in the tests below come from these four.
    EXPECT_TRUE(Book(p1, "990118", 0, "7.5")->SetComment("two\nlines").IsOk());
    Book(p1, "990118", 1, "0.5");
    // 24 hours are a full day, the most a record may hold, and the next record lies in 2000, so
    // the two-digit years 99 and 00 both occur.
    Book(p2, "991231", 2, "24");
    // Book has no argument for the person, so bob's record is made by switching the user. The
    // switch back matters, as later commands run as the current user.
    TykSetCurrentUser("bob");
    Book(p1, "000103", 0, "8");
    TykSetCurrentUser("ann");
  }

  std::string File(const char* aName) { return TheDir.File(aName); }
};
} // namespace

TEST_F(TykDumpLoadTest, DumpWritesTheLayout)
{
  {
    // The inner block ends the transaction, and so commits the objects, before the dump command
    // runs.
    TykTestTransaction transaction;
    NewPerson("ann");
    TykMdlProjectOrkHandle project = NewProject("P1");
    TykMdlProjectOrkHandle closed = NewProject("P2");
    closed->SetClosedFlag(true);
    Book(project, "990118", 1, "7.5");
    // A record of zero hours made through the models is dumped like the others, although the rt
    // command stores none and a load skips such a record.
    Book(project, "990119", 0, "0");
  }
  int result = 0;
  EXPECT_EQ("", TykRunCommand("dump " + File("a.dmp"), &result));
  EXPECT_EQ(2, result);
  std::string text = TykReadFile(File("a.dmp"));
  EXPECT_EQ(0u, text.find("// Dump of zemtra DB contents\n// Created with: Qam version 2.04\n"));
  std::string body = TykDumpBody(File("a.dmp"));
  // The text is compared in two pieces, up to TheCreator and again from %Resources on. The
  // creation time stands between them and differs from run to run.
  size_t creator = body.find("         TheCreator = ");
  ASSERT_NE(std::string::npos, creator);
  // A person with nothing but a login gives an empty block: entries that were not set are left
  // out. An open project likewise has no TheClosedFlag, while the closed P2 below starts with it.
  EXPECT_EQ("%TramvokDump\n"
            "{\n"
            "   %Persons\n"
            "   {\n"
            "      %TykMdlPerson : \"ann\"\n"
            "      {\n"
            "      }\n"
            "   }\n"
            "   %Projects\n"
            "   {\n"
            "      %TykMdlProject : \"P1\"\n"
            "      {\n",
            body.substr(0, creator));
  size_t resources = body.find("         %Resources\n", creator);
  ASSERT_NE(std::string::npos, resources);
  // Hours are written in tenths and types as letters: 7.5 hours of type 1 become 75 and "o". The
  // user is named in each record, since records stand under their project and not under their
  // person.
  EXPECT_EQ("         %Resources\n"
            "         {\n"
            "         }\n"
            "         %TimRecs\n"
            "         {\n"
            "            %TykMdlTimeRec\n"
            "            {\n"
            "               TheDate = \"990118\";\n"
            "               TheType = \"o\";\n"
            "               TheHours = 75;\n"
            "               TheUser = \"ann\";\n"
            "            }\n"
            "            %TykMdlTimeRec\n"
            "            {\n"
            "               TheDate = \"990119\";\n"
            "               TheType = \"n\";\n"
            "               TheHours = 0;\n"
            "               TheUser = \"ann\";\n"
            "            }\n"
            "         }\n"
            "      }\n"
            "      %TykMdlProject : \"P2\"\n"
            "      {\n"
            "         TheClosedFlag = 1;\n",
            body.substr(resources, body.find("         TheCreator", resources) - resources));
}

TEST_F(TykDumpLoadTest, DumpFilesAreReadableByTheirOwnerOnly)
{
  {
    TykTestTransaction transaction;
    NewPerson("ann");
  }
  // The old file is there before the dump and readable by others. Setting its mode explicitly
  // makes the test independent of the umask.
  std::ofstream(File("old.dmp")) << "old";
  chmod(File("old.dmp").c_str(), 0644);
  // The two names cover two cases: a file the dump creates, and one it overwrites, whose wider
  // mode has to be narrowed as well.
  for (const char* name : {"new.dmp", "old.dmp"}) {
    EXPECT_EQ("", TykRunCommand(std::string("dump ") + File(name)));
    struct stat info;
    ASSERT_EQ(0, stat(File(name).c_str(), &info));
    // 0600 lets the owner read and write, and nobody else.
    EXPECT_EQ(0600u, info.st_mode & 0777) << name;
  }
  int result = 0;
  // The directory "no" does not exist. The dump does not make it but fails with the system's
  // reason.
  EXPECT_EQ("Cannot open output file " + File("no/such.dmp") + ". No such file or directory.\nCommand failed...\n\n",
            TykRunCommand("dump " + File("no/such.dmp"), &result));
  EXPECT_EQ(1, result);
}

TEST_F(TykDumpLoadTest, RoundTripReproducesTheDump)
{
  Fill();
  TykRunCommand("dump " + File("first.dmp"));
  // Constructing the second directory also points TYKDIR at it. The first one stays until the test
  // ends, so first.dmp can still be read from there.
  TykTestDir second;
  // There is one global database object: the first database is closed before the object is used
  // for an empty one.
  TykTimeDB.Close();
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.CreateDB(second.Base().c_str(), status, 230));
  int result = 0;
  std::string output = TykRunCommand("load " + File("first.dmp"), &result);
  EXPECT_EQ(2, result);
  // Persons come before projects, because resources and time records name them. Each project
  // reports its own counts, 3 for P1 and 1 for P2, matching what Fill booked.
  EXPECT_EQ("Create person: ann\n"
            "Create person: bob\n"
            "Create project: P1\n"
            "   3 time records loaded.\n"
            "   0 time records discarded.\n"
            "Create project: P2\n"
            "   1 time records loaded.\n"
            "   0 time records discarded.\n",
            output);
  TykRunCommand("dump " + second.File("second.dmp"));
  // Comparing whole dumps covers every entry the dump writes, including the escaped texts; the
  // checks after it ask the models for a few values directly.
  EXPECT_EQ(TykDumpBody(File("first.dmp")), TykDumpBody(second.File("second.dmp")));
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle ann;
  ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
  // The files' owner's dump carries the passwords (see TykDumpRightsTest).
  EXPECT_TRUE(ann->CheckPasswd("secret"));
  EXPECT_TRUE(ann->CGIFlag());
  TykMdlProjectOrkHandle p2;
  ASSERT_TRUE(TykMdlProject::FindProject("P2", p2));
  EXPECT_TRUE(p2->ClosedFlag());
  // The load also made a record of bob's, yet the current user has to be ann again when it is
  // done.
  OrkDString user;
  TykCurrentUser(user);
  EXPECT_EQ(OrkDString("ann"), user);
  // Weeks are looked up for the current user, hence the switch to bob. The last argument, false,
  // only searches: the week must have come from his loaded record and is not made by the question.
  TykSetCurrentUser("bob");
  TykMdlWeekOrkHandle week;
  EXPECT_TRUE(TykMdlWeek::FindWeek(Day("000103"), week, false));
}

// Each person's printer settings travel in the dump and come back with a
// load; a dump without them (written before they travelled) loads as ever.
TEST_F(TykDumpLoadTest, PrinterSettingsComeBackWithALoad)
{
  Fill();
  {
    TykTestTransaction transaction;
    WexMdlPrinterOrkHandle printer;
    // Printer settings are an object of their own, found by a name derived from the login and made
    // here on first use.
    TykLookupOrCreateNamed(TykPrinterName("bob"), "WexMdlPrinter", printer);
    ASSERT_TRUE(printer->SetPrintCmd("lp -d office").IsOk());
    ASSERT_TRUE(printer->SetFileName("/tmp/bob.ps").IsOk());
    printer->SetPrintToFile(false);
    printer->SetDocOrient(1);
    // A command with a line end is refused and leaves the earlier one in place, as the PrintCmd in
    // the dump below shows.
    EXPECT_TRUE(printer->SetPrintCmd("lp\n-d").IsRefused()) << "the rule of kept text";
  }
  TykRunCommand("dump " + File("first.dmp"));
  std::string dump = TykDumpBody(File("first.dmp"));
  // DocSize was not set above, so the 2 is the value a new printer object starts with. The two
  // closing braces at the end also show that %Printers is the last section of the dump.
  EXPECT_NE(std::string::npos, dump.find("   %Printers\n   {\n      %WexMdlPrinter : \"bob\"\n      {\n"
                                         "         PrintCmd = \"lp -d office\";\n"
                                         "         FileName = \"/tmp/bob.ps\";\n"
                                         "         PrintToFile = 0;\n         DocSize = 2;\n"
                                         "         DocOrient = 1;\n      }\n   }\n}\n"))
    << dump;
  TykTestDir second;
  TykTimeDB.Close();
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.CreateDB(second.Base().c_str(), status, 230));
  std::string output = TykRunCommand("load " + File("first.dmp"));
  // A block that is refused for an existing item would be announced with these words.
  EXPECT_EQ(std::string::npos, output.find("Left alone")) << output;
  TykRunCommand("dump " + second.File("second.dmp"));
  EXPECT_EQ(dump, TykDumpBody(second.File("second.dmp")));
  // As the printers come last, cutting the text at their section and adding one brace for the
  // outer block gives a complete dump without printers.
  std::string old = dump.substr(0, dump.find("   %Printers\n")) + "}\n";
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // load reads it.
  std::ofstream(second.File("old.dmp")) << old;
  TykTestDir third;
  TykTimeDB.Close();
  ASSERT_TRUE(TykTimeDB.CreateDB(third.Base().c_str(), status, 230));
  int result = 0;
  output = TykRunCommand("load " + second.File("old.dmp"), &result);
  // The missing section is no error: the load succeeds with 2.
  EXPECT_EQ(2, result) << output;
}

// A load into the database the dump came from adds nothing that is there already, and it reports
// failure because not everything in the file was taken.
TEST_F(TykDumpLoadTest, LoadingTwiceDiscardsWhatExists)
{
  Fill();
  TykRunCommand("dump " + File("a.dmp"));
  int before = 0;
  {
    // Objects are counted in a short transaction of its own, before the load starts.
    TykTestTransaction transaction;
    before = NumberOfObjects();
  }
  std::string output = TykRunCommand("load " + File("a.dmp"));
  // Now that ann exists, her block would set the password and web access of a known person, which
  // needs an administrator, so it is refused as a whole. In the round trip she was new and it was
  // accepted. The four records find their day and type taken and are discarded, 3 + 1 = 4. Either
  // the records or the refused block would make the command fail.
  EXPECT_EQ("Left alone: ann as it was, its block refused: Only administrators may change the password or web "
            "access of ann.\n"
            "Update person: bob\n"
            "Update project: P1\n"
            "   0 time records loaded.\n"
            "   3 time records discarded.\n"
            "Update project: P2\n"
            "   0 time records loaded.\n"
            "   1 time records discarded.\n"
            "4 time records discarded in all: the load is not whole.\n"
            "1 block refused: the load is not whole.\n"
            "Command failed...\n\n",
            output);
  TykTestTransaction transaction;
  // Updating bob and the projects, and discarding the records, left no additional objects behind.
  EXPECT_EQ(before, NumberOfObjects());
}

TEST_F(TykDumpLoadTest, OlderDumpsWithoutTheClosedFlagStayReadable)
{
  {
    TykTestTransaction transaction;
    NewPerson("ann");
  }
  // Besides the missing entries, the text is indented differently from a written dump and starts
  // with another comment line; the reader depends on neither.
  std::ofstream(File("old.dmp")) << "// an older dump\n"
                                    "%TramvokDump\n{\n %Projects\n {\n"
                                    "  %TykMdlProject : \"OPEN\"\n  {\n   TheDescription = \"d\";\n  }\n"
                                    "  %TykMdlProject : \"SHUT\"\n  {\n   TheClosedFlag = 1;\n  }\n"
                                    " }\n}\n";
  TykRunCommand("load " + File("old.dmp"));
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle open, shut;
  ASSERT_TRUE(TykMdlProject::FindProject("OPEN", open));
  ASSERT_TRUE(TykMdlProject::FindProject("SHUT", shut));
  // Without the entry a project is open; only an explicit 1 closes it.
  EXPECT_FALSE(open->ClosedFlag());
  EXPECT_TRUE(shut->ClosedFlag());
  OrkDString creator;
  open->Creator(creator);
  // A dump without a creator leaves the creator empty instead of putting in the user who loads,
  // and the creation date stays unset in the same way.
  EXPECT_TRUE(creator.IsEmpty());
  OrkDate created;
  open->CreationDate(created);
  EXPECT_FALSE(created.IsSet());
}

// A record that lost its week has no owner: the dump says so and leaves
// its block empty, and a load discards that block and reads on.
TEST_F(TykDumpLoadTest, RecordWithoutOwnerIsDumpedEmptyAndDiscarded)
{
  {
    TykTestTransaction transaction;
    NewPerson("ann");
    TykMdlProjectOrkHandle project = NewProject("P");
    // There is no person called nobody, so the record made next cannot find a week to belong to.
    TykSetCurrentUser("nobody");
    TykMdlTimeRecOrkHandle loose;
    loose.NewObject(TykTimeDB);
    // Init reports failure, but the record is attached to the project all the same: the dump below
    // shows a block for it ahead of the good one.
    ASSERT_FALSE(loose->Init(project, Day("990118"), 0));
    TykSetCurrentUser("ann");
    Book(project, "990119", 0, "8");
  }
  // The dump names the problem and goes on; the file is still written.
  EXPECT_EQ("***ERROR: TykMdlTimeRec without person.\n***ERROR: TimRec without owner.\n",
            TykRunCommand("dump " + File("loose.dmp")));
  std::string body = TykDumpBody(File("loose.dmp"));
  // The empty block keeps the record's place in the list, so the load can refer to it as number 1.
  EXPECT_NE(std::string::npos, body.find("         %TimRecs\n"
                                         "         {\n"
                                         "            %TykMdlTimeRec\n"
                                         "            {\n"
                                         "            }\n"
                                         "            %TykMdlTimeRec\n"
                                         "            {\n"
                                         "               TheDate = \"990119\";\n"))
      << body;
  {
    // The project is removed so that the load creates it. If it stayed, the good record of 990119
    // would exist already and be discarded too, and the counts below would not tell the two
    // records apart.
    TykTestTransaction transaction;
    WexModelOrkHandle library;
    TykMdlProject::GetProjectLib(library);
    ASSERT_TRUE(library->DeleteLibItemQuiet("P"));
  }
  // Nothing in ann's block touches a password, so she is updated without being an administrator.
  // The empty block costs one record, the next one is loaded, and the command fails because of the
  // loss.
  EXPECT_EQ("Update person: ann\n"
            "Create project: P\n"
            "***ERROR: Invalid TimeRec 1 of project P: it lacks one of TheDate, TheType, TheHours and TheUser.\n"
            "   1 time records loaded.\n"
            "   1 time records discarded.\n"
            "1 time records discarded in all: the load is not whole.\n"
            "Command failed...\n\n",
            TykRunCommand("load " + File("loose.dmp")));
}

TEST_F(TykDumpLoadTest, FilesThatAreNoDumpChangeNothing)
{
  // The first file ends before its braces are closed, the second has an entry without a value
  // after a complete section, and the third has the wrong outer name. In each of them eve stands
  // in a well-formed block, so a load that stored while reading would leave her behind.
  struct
  {
    const char* TheText;
    const char* TheMessage;
  } cases[] = {
      {"// header\n%TramvokDump\n{\n %Persons\n {\n  %TykMdlPerson : \"eve\"\n  {\n  }\n",
       "Unexpected end of file."},
      {"%TramvokDump\n{\n %Persons\n {\n  %TykMdlPerson : \"eve\"\n  {\n  }\n }\n x = ;\n}\n",
       "Error in "},
      {"// header\n\n   %OtherDump\n{\n %Persons\n {\n  %TykMdlPerson : \"eve\"\n  {\n  }\n }\n}\n",
       "Qam: Different block names 'TramvokDump' and 'OtherDump'"},
  };
  int before = 0;
  {
    TykTestTransaction transaction;
    NewPerson("ann");
    // Counted with ann in place, to be compared after each file.
    before = NumberOfObjects();
  }
  for (const auto& c : cases) {
    std::ofstream(File("bad.dmp")) << c.TheText;
    int result = 0;
    std::string output = TykRunCommand("load " + File("bad.dmp"), &result);
    EXPECT_EQ(1, result) << c.TheText;
    EXPECT_NE(std::string::npos, output.find(c.TheMessage)) << output;
    // Whatever the cause, the message also names the file and a line in it.
    EXPECT_NE(std::string::npos, output.find("Error in " + File("bad.dmp") + " line ")) << output;
    EXPECT_NE(std::string::npos, output.find("Cannot interprete input-file...\nCommand failed"))
        << output;
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle eve;
    // Neither eve nor any other object was made, although her block had been complete.
    EXPECT_FALSE(TykMdlPerson::FindPerson("eve", eve));
    EXPECT_EQ(before, NumberOfObjects());
  }
  EXPECT_NE(std::string::npos,
            TykRunCommand("load " + File("bad.dmp")).find("Error in " + File("bad.dmp") +
                                                          " line 3.\n"));
  int result = 0;
  // A file that cannot be opened gets a message of its own with the system's reason, not the one
  // for unreadable contents.
  EXPECT_EQ("Cannot open input file " + File("none.dmp") + " (" + File("none.dmp") +
                ": No such file or directory).\nCommand failed...\n\n",
            TykRunCommand("load " + File("none.dmp"), &result));
  EXPECT_EQ(1, result);
}

// One file mixes good entries with many kinds of bad ones. Unlike a syntax error, a bad entry
// costs only itself: the rest is read and stored, and the totals at the end tell how much was
// lost.
TEST_F(TykDumpLoadTest, BadEntriesAreReportedAndSkipped)
{
  {
    TykTestTransaction transaction;
    NewPerson("ann");
  }
  std::ofstream(File("mixed.dmp"))
      << "%TramvokDump\n{\n %Persons\n {\n  %Stranger : \"x\"\n  {\n  }\n }\n"
         " %Projects\n {\n  %Stranger\n  {\n   %TimRecs\n   {\n    %TykMdlTimeRec\n    {\n    }\n"
         "    %TykMdlTimeRec\n    {\n    }\n   }\n  }\n"
         "  %TykMdlProject\n  {\n   %TimRecs\n   {\n    %TykMdlTimeRec\n    {\n    }\n   }\n  }\n"
         "  %TykMdlProject : \"P\"\n  {\n"
         "   %Resources\n   {\n"
         "    %TykMdlResource\n    {\n     ResourceId = \"\";\n    }\n"
         "    %TykMdlResource\n    {\n     ResourceId = \"nobody\";\n    }\n"
         "    %Other\n    {\n    }\n"
         "    %TykMdlResource\n    {\n     ResourceId = \"ann\";\n     NormalRate = 5;\n    }\n"
         "   }\n"
         "   %TimRecs\n   {\n"
         "    %TykMdlTimeRec\n    {\n    }\n"
         "    %Other\n    {\n    }\n"
         "    %TykMdlTimeRec\n    {\n     TheDate = \"990118\"; TheType = \"x\";"
         " TheHours = 10; TheUser = \"ann\";\n    }\n"
         "    %TykMdlTimeRec\n    {\n     TheDate = \"991318\"; TheType = \"n\";"
         " TheHours = 10; TheUser = \"ann\";\n    }\n"
         "    %TykMdlTimeRec\n    {\n     TheDate = \"990118\"; TheType = \"n\";"
         " TheHours = 10; TheUser = \"nobody\";\n    }\n"
         "    %TykMdlTimeRec\n    {\n     TheDate = \"990118\"; TheType = \"n\";"
         " TheHours = 250; TheUser = \"ann\";\n    }\n"
         "    %TykMdlTimeRec\n    {\n     TheDate = \"990118\"; TheType = \"n\";"
         " TheHours = 0; TheUser = \"ann\";\n    }\n"
         "    %TykMdlTimeRec\n    {\n     TheDate = \"990118\"; TheType = \"n\";"
         " TheHours = 75; TheComment = \"c\"; TheUser = \"ann\";\n    }\n"
         "   }\n  }\n }\n}\n";
  int result = 0;
  // Records under a refused project block count as discarded, 2 and then 1, and P loses 5, which
  // makes 8. P has seven time record blocks: 5 are discarded, number 6 holds no hours and is
  // skipped without counting as a loss, and number 7 is loaded. The block called Other gets no
  // number, so the record after it is number 2.
  EXPECT_EQ("Illegal object in Person section...\n"
            "Illegal object in Projects section...\n"
            "   2 time records discarded.\n"
            "Illegal object in Projects section...\n"
            "   1 time records discarded.\n"
            "Create project: P\n"
            "***ERROR: Empty resource id...\n"
            "***ERROR: Resource nobody not found...\n"
            "***ERROR: Illegal object in Resources section...\n"
            "***ERROR: Invalid TimeRec 1 of project P: it lacks one of TheDate, TheType, TheHours and TheUser.\n"
            "***ERROR: Illegal object in TimRecs section...\n"
            "***ERROR: Invalid TimeRec 2 of project P: its type is none of n, o and p.\n"
            "***ERROR: Invalid TimeRec 3 of project P: illegal date 991318.\n"
            "***ERROR: Invalid TimeRec 4 of project P: no person nobody.\n"
            "***ERROR: Invalid TimeRec 5 of project P: 250 tenths of an hour are more than a day.\n"
            "Skipped: time record 6 of project P (990118, ann), which holds no hours.\n"
            "   1 time records loaded.\n"
            "   5 time records discarded.\n"
            "8 time records discarded in all: the load is not whole.\n"
            "6 blocks refused: the load is not whole.\n"
            "Command failed...\n\n",
            TykRunCommand("load " + File("mixed.dmp"), &result));
  EXPECT_EQ(1, result) << "a load that discarded records fails; what it read stays";
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project;
  ASSERT_TRUE(TykMdlProject::FindProject("P", project));
  TykMdlResourceOrkHandle resource;
  // The valid resource comes after three refused entries and is still read. Its overtime rate is
  // not in the file and stays 0.
  ASSERT_TRUE(project->FindResource("ann", resource));
  EXPECT_EQ(5, resource->NormalRate());
  EXPECT_EQ(0, resource->OvertimeRate());
  TykMdlTimeRecOrkHandle record;
  // This is the seventh record. It has the same day and type as the skipped one before it, which
  // therefore did not take the place.
  ASSERT_TRUE(TykMdlTimeRec::FindTimeRec(project, Day("990118"), 0, record));
  EXPECT_EQ(75, record->Hours());
  OrkDString comment;
  record->Comment(comment);
  EXPECT_EQ(OrkDString("c"), comment);
}

// Hours below zero, and hours too large for any number, are named with
// their record and for what they are.
// A person or project block whose number entry is no whole number changes
// nothing of it, its other entries neither, and says which entry it was.
TEST_F(TykDumpLoadTest, ABlockWithABadNumberLeavesItsPersonOrProjectAsItWas)
{
  {
    TykTestTransaction transaction;
    // These two values have to survive every case below.
    NewPerson("ann")->SetFirstName("Ann");
    NewProject("P")->SetDescription("Old");
  }
  // Four of the cases put a valid entry before the bad one, so an entry stored as soon as it is
  // read would show up afterwards. In the second case the description itself is bad: in "New" and
  // a line end, the line end is character 4, counted from 1. The last number, 99999999999, has
  // only digits but is too large, and it is reported in the same words as 4.5.
  const struct {
    const char* block;
    const char* line;
  } cases[] = {
      {"%Persons\n{\n %TykMdlPerson : \"ann\"\n {\n  FirstName = \"New\"; EmployeeNumber = 4.5;\n }\n}\n",
       "\nLeft alone: ann as it was, its block refused: EmployeeNumber is not a whole number.\n"},
      {"%Projects\n{\n %TykMdlProject : \"P\"\n {\n  TheDescription = \"New\\nhere\";\n }\n}\n",
       "\nLeft alone: project P as it was, its block refused: TheDescription: Text refused: line end 0x0a at "
       "position 4; a text of one line keeps none.\n"},
      {"%Projects\n{\n %TykMdlProject : \"P\"\n {\n  TheDescription = \"New\"; TheCustNumber = \"7\";\n }\n}\n",
       "\nLeft alone: project P as it was, its block refused: TheCustNumber is not a whole number.\n"},
      {"%Projects\n{\n %TykMdlProject : \"P\"\n {\n  TheDescription = \"New\"; IsBillable = 1.5;\n }\n}\n",
       "\nLeft alone: project P as it was, its block refused: IsBillable is not a whole number.\n"},
      {"%Projects\n{\n %TykMdlProject : \"P\"\n {\n  TheClosedFlag = 1; TheTimeEstimate = 99999999999;\n }\n}\n",
       "\nLeft alone: project P as it was, its block refused: TheTimeEstimate is not a whole number.\n"},
  };
  for (const auto& c : cases) {
    std::ofstream(File("bad.dmp")) << "%TramvokDump\n{\n" << c.block << "}\n";
    // The line end put in front lets an expected line that begins with one match at the very start
    // of the output too, so the search finds whole lines.
    std::string output = "\n" + TykRunCommand("load " + File("bad.dmp"));
    EXPECT_NE(std::string::npos, output.find(c.line)) << output;
    // The state is checked through a new dump, which shows all entries of the person and the
    // project at once.
    TykRunCommand("dump " + File("after.dmp"));
    std::string body = TykDumpBody(File("after.dmp"));
    EXPECT_NE(std::string::npos, body.find("FirstName = \"Ann\";")) << body;
    EXPECT_NE(std::string::npos, body.find("TheDescription = \"Old\";")) << body;
    // No part of a refused block was stored: neither a new name or description, nor the closed
    // flag that stood before the bad estimate.
    EXPECT_EQ(std::string::npos, body.find("New")) << body;
    EXPECT_EQ(std::string::npos, body.find("TheClosedFlag")) << body;
  }
}

TEST_F(TykDumpLoadTest, HoursOutOfRangeNameTheirRecord)
{
  {
    TykTestTransaction transaction;
    NewPerson("ann");
  }
  // Only the hours differ between the records; day, type and user are valid, so nothing else can
  // be the reason for a refusal.
  auto record = [](const char* aHours) {
    return std::string("    %TykMdlTimeRec\n    {\n     TheDate = \"990118\"; TheType = \"n\"; TheHours = ") + aHours +
           "; TheUser = \"ann\";\n    }\n";
  };
  // The second number does not fit in 64 bits, and the third is one more than the largest signed
  // 32-bit number. Wrapped around, the third would come out negative and be reported as less than
  // none.
  std::ofstream(File("hours.dmp")) << "%TramvokDump\n{\n %Projects\n {\n  %TykMdlProject : \"P\"\n  {\n"
                                      "   %TimRecs\n   {\n"
                                   << record("-75") << record("99999999999999999999") << record("2147483648")
                                   << "   }\n  }\n }\n}\n";
  int result = 0;
  std::string output = TykRunCommand("load " + File("hours.dmp"), &result);
  for (const char* line : {"***ERROR: Invalid TimeRec 1 of project P: -75 tenths of an hour are less than none.\n",
                           "***ERROR: Invalid TimeRec 2 of project P: TheHours is far more than a day.\n",
                           "***ERROR: Invalid TimeRec 3 of project P: TheHours is far more than a day.\n",
                           "3 time records discarded in all: the load is not whole.\n"})
    EXPECT_NE(std::string::npos, output.find(line)) << output;
  EXPECT_EQ(1, result);
}

// A dump without password hashes says how many persons it brings back
// without web access, in words that fit the count.
TEST_F(TykDumpLoadTest, ALoadWithoutHashesCountsThePersonsLeftWithoutWebAccess)
{
  struct Case
  {
    std::vector<const char*> logins;
    const char* line;
  };
  const Case cases[] = {
      {{"ann"}, "1 person comes back without web access: the dump holds no password hashes.\n"},
      {{"bob", "carol"}, "2 persons come back without web access: the dump holds no password hashes.\n"},
  };
  // Each case brings persons the database does not hold yet.
  for (const Case& c : cases) {
    // The same file name is used for each case; opening it for writing empties it first.
    std::ofstream dump(File("nohash.dmp"));
    dump << "%TramvokDump\n{\n %Persons\n {\n";
    for (const char* login : c.logins)
      dump << "  %TykMdlPerson : \"" << login << "\"\n  {\n   FirstName = \"X\";\n  }\n";
    dump << " }\n}\n";
    // The stream lives until the end of the loop body, so it is closed here; otherwise the load
    // could read a file whose end is still in the buffer.
    dump.close();
    std::string output = TykRunCommand("load " + File("nohash.dmp"));
    EXPECT_NE(std::string::npos, output.find(c.line)) << output;
  }
}

// What the models keep to themselves comes back as the dump held it: the
// encoded password of a person the load makes untouched, the creator and
// creation date of the dumped project rather than those of the load.
TEST_F(TykDumpLoadTest, LoadKeepsTheDumpedPasswordAndCreation)
{
  // No person ann exists yet, so the load makes her and may set her password entry. The two
  // projects carry an ordinary creation time and one above 2147483647, the largest a signed 32-bit
  // number holds.
  std::ofstream(File("kept.dmp")) << "%TramvokDump\n{\n %Persons\n {\n"
                                     "  %TykMdlPerson : \"ann\"\n  {\n   FirstName = \"Ann\";\n"
                                     "   Passwd = \"abJnggxhB/yWI\";\n  }\n }\n"
                                     " %Projects\n {\n  %TykMdlProject : \"P\"\n  {\n"
                                     "   TheCreator = \"carol\";\n"
                                     "   TheCreationDate = 915000000;\n  }\n"
                                     "  %TykMdlProject : \"Q\"\n  {\n"
                                     "   TheCreationDate = 2200000000;\n  }\n }\n}\n";
  TykRunCommand("load " + File("kept.dmp"));
  TykRunCommand("dump " + File("again.dmp"));
  // A second dump shows what was really stored, not just what the load accepted.
  std::string body = TykDumpBody(File("again.dmp"));
  EXPECT_NE(std::string::npos, body.find("   FirstName = \"Ann\";\n")) << body;
  EXPECT_NE(std::string::npos, body.find("   TheCreator = \"carol\";\n")) << body;
  EXPECT_NE(std::string::npos, body.find("   TheCreationDate = 915000000;\n")) << body;
  // Creation times past 2038 are kept too.
  EXPECT_NE(std::string::npos, body.find("   TheCreationDate = 2200000000;\n")) << body;
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle ann;
  ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
  // The entry is kept character by character and not encoded a second time.
  EXPECT_EQ(OrkDString("abJnggxhB/yWI"), ann->PasswdHash());
  EXPECT_FALSE(ann->CheckPasswd("secret"));
}

// Records that are loaded are written as they are, the others are read from
// the file one after the other: either way, and mixed within one project, a
// dump says the same, with each record's user found across persons, weeks
// and projects.
TEST_F(TykDumpLoadTest, DumpIsTheSameWhetherRecordsAreLoadedOrNot)
{
  Fill();
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle p1;
    ASSERT_TRUE(TykMdlProject::FindProject("P1", p1));
    TykMdlProjectOrkHandle p2;
    ASSERT_TRUE(TykMdlProject::FindProject("P2", p2));
    // The added records put both persons on both projects, and ann's into a second week: 990118
    // and 990119 lie in week 99-03, 990125 in 99-04.
    Book(p1, "990119", 0, "4");
    Book(p1, "990125", 0, "3");
    Book(p2, "990125", 1, "2");
    TykSetCurrentUser("bob");
    Book(p1, "990118", 0, "6");
    Book(p2, "990119", 0, "1");
    TykSetCurrentUser("ann");
    // A row without hours beside one with hours, a week without rows and
    // a day note: the weeks are written from copies or from loaded ones.
    TykMdlWeekOrkHandle week;
    // With true as the last argument a missing week or row is made; here ann gets a row for P2 in
    // a week in which she has no hours on it.
    ASSERT_TRUE(TykMdlWeek::FindWeek(Day("990118"), week, true));
    TykMdlWeekProjectOrkHandle row;
    ASSERT_TRUE(week->FindWeekProject(p2, row, true));
    // Days count from Monday as 1, so 3 is the Wednesday, 990120, under which the note appears in
    // the dump.
    week->SetDayComment(3, "Away");
    ASSERT_TRUE(TykMdlWeek::FindWeek(Day("990201"), week, true));
  }
  // The first dump is written while the objects made above are still in memory; reopening the
  // database makes the second one read them from disk.
  TykRunCommand("dump " + File("loaded.dmp"));
  Reopen();
  TykRunCommand("dump " + File("read.dmp"));
  std::string loaded = TykDumpBody(File("loaded.dmp"));
  EXPECT_NE(std::string::npos, loaded.find("TheDate = \"990118\";\n               TheType = \"n\";\n"
                                           "               TheHours = 60;\n               TheUser = \"bob\";"));
  // Only what the hours cannot bring back is listed under %Weeks: the empty row of P2 in 99-03 and
  // the empty week 99-05. P1's row in 99-03 and the whole of 99-04 have hours and are missing
  // here.
  EXPECT_NE(std::string::npos, loaded.find("%Weeks : \"ann\"\n   {\n      %TykMdlWeek : \"99-03\"\n      {\n"
                                           "         %TykMdlWeekProject : \"P2\"\n         {\n         }\n      }\n"
                                           "      %TykMdlWeek : \"99-05\"\n      {\n      }\n   }\n"));
  EXPECT_NE(std::string::npos, loaded.find("%TykMdlAnnotation : \"990120\""));
  EXPECT_EQ(loaded, TykDumpBody(File("read.dmp")));
  // This transaction stays open over the last dump. P1 and one of its records have been fetched by
  // then and the others have not, which is the mixed case.
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle p1;
  ASSERT_TRUE(TykMdlProject::FindProject("P1", p1));
  TykMdlTimeRecOrkHandle record;
  ASSERT_TRUE(TykMdlTimeRec::FindTimeRec(p1, Day("990119"), 0, record));
  EXPECT_EQ(40, record->Hours());
  TykRunCommand("dump " + File("mixed.dmp"));
  EXPECT_EQ(loaded, TykDumpBody(File("mixed.dmp")));
}

// A restore makes a person's weeks in the order the dump lists them, so
// that the dump after a restore is the dump before: the day notes' weeks
// and the weeks without hours are made before the hours make theirs.
TEST_F(TykDumpLoadTest, ARestoreKeepsTheOrderOfTheWeeks)
{
  // Each step as ann: "week <day>" makes the day's week, "note <day>" a day
  // note, "hours <project> <day>" books, "row <project> <day>" adds a row
  // without hours.
  const std::vector<std::vector<std::string>> cases = {
      {"week 251229", "week 260105", "note 260107"},
      {"hours P2 260114", "note 260114", "hours P1 260107", "note 260107"},
      {"week 260126", "row P2 260107", "hours P1 260107"},
      {"note 260114", "week 260105", "note 260120", "row P1 260105"},
  };
  // The steps make weeks out of calendar order on purpose. In the second case the week of 14
  // January comes before that of 7 January, and in the third 26 January comes first. A load that
  // made weeks only as the hours ask for them, or sorted them by date, would give another order.
  for (const auto& steps : cases) {
    // Each case has its own pair of databases, so no week of an earlier case can influence the
    // order.
    TykTestDir first;
    TykTimeDB.Close();
    OrkStatus status;
    ASSERT_TRUE(TykTimeDB.CreateDB(first.Base().c_str(), status, 230));
    {
      TykTestTransaction transaction;
      NewPerson("ann");
      TykMdlProjectOrkHandle projects[] = {NewProject("P1"), NewProject("P2")};
      TykAddResource(projects[0], "ann", 1, 1);
      TykAddResource(projects[1], "ann", 1, 1);
      for (const std::string& step : steps) {
        // The day is the last six characters of a step: "hours P2 260114" gives 260114.
        std::string day = step.substr(step.size() - 6);
        // A step that names no project gets P1 here, but then does not use it.
        TykMdlProjectOrkHandle& project = projects[step.find("P2") != std::string::npos ? 1 : 0];
        TykMdlWeekOrkHandle week;
        // The day's week is made for every kind of step, so a "week" step needs nothing more, and
        // the order of the steps is the order of the weeks.
        ASSERT_TRUE(TykMdlWeek::FindWeek(Day(day.c_str()), week, true));
        if (step.rfind("note", 0) == 0)
          ASSERT_TRUE(week->SetDayComment(Day(day.c_str()).WeekDay(), ("on " + day).c_str()).IsOk());
        else if (step.rfind("hours", 0) == 0)
          Book(project, day.c_str(), 0, "2");
        TykMdlWeekProjectOrkHandle row;
        if (step.rfind("row", 0) == 0) {
          // Fetching the row with true creates it; since no hours are booked, it remains an empty
          // row that the dump has to list itself.
          ASSERT_TRUE(week->FindWeekProject(project, row, true));
        }
      }
    }
    TykRunCommand("dump " + first.File("a.dmp"));
    TykTestDir second;
    TykTimeDB.Close();
    ASSERT_TRUE(TykTimeDB.CreateDB(second.Base().c_str(), status, 230));
    int result = 0;
    std::string output = TykRunCommand("load " + first.File("a.dmp"), &result);
    // Nothing in these dumps may be refused or discarded, otherwise comparing the two would mean
    // little.
    EXPECT_EQ(2, result) << output;
    TykRunCommand("dump " + second.File("b.dmp"));
    // The dumps list the weeks in their stored order, so equal text means equal order.
    EXPECT_EQ(TykDumpBody(first.File("a.dmp")), TykDumpBody(second.File("b.dmp"))) << steps[0];
  }
}

// A refused block makes nothing: not its item, not what the item would
// hold, not a week for a refused day note nor printer settings for a
// refused printer block; the line says what happened, and the load fails.
TEST_F(TykDumpLoadTest, ARefusedBlockMakesNothing)
{
  {
    // Only ann and the project Q exist. P and bob are absent, so if one of them is found after a
    // load, the refused block made it.
    TykTestTransaction transaction;
    NewPerson("ann");
    NewProject("Q");
  }
  // Each case holds a section with one bad block, the line that reports it, and a question that is
  // true if the block made something after all.
  const struct {
    const char* blocks;
    const char* line;
    std::function<bool()> made;
  } cases[] = {
      {"%Projects { %TykMdlProject : \"P\" { TheClosedFlag = 1; TheCustNumber = \"7\";\n"
       " %TimRecs { %TykMdlTimeRec { TheDate = \"260105\"; TheType = \"n\"; TheHours = 5; TheUser = \"ann\"; } } } }",
       "Not loaded: project P, its block refused: TheCustNumber is not a whole number.\n",
       [] {
         // The block of P also holds a valid time record; with the project refused, that record
         // has nowhere to go.
         TykMdlProjectOrkHandle project;
         return TykMdlProject::FindProject("P", project);
       }},
      {"%Projects { %TykMdlProject : \"Q\" { %Resources { %TykMdlResource { ResourceId = \"ann\"; "
       "NormalRate = 1.5; } } } }",
       "Not loaded: resource ann on project Q, its block refused: NormalRate is not a whole number.\n",
       [] {
         // Q was there before, so the answer depends on the resource alone.
         TykMdlProjectOrkHandle project;
         TykMdlResourceOrkHandle resource;
         return TykMdlProject::FindProject("Q", project) && project->FindResource("ann", resource);
       }},
      {"%Annotations : \"ann\" { %TykMdlAnnotation : \"260107\" { Remark = \"a\x1b b\"; } }",
       "Skipped: the day note of 260107: ",
       [] {
         // The false keeps the question from making the week it asks about. The note contains a
         // control character, and its week must not be left behind as an empty one.
         TykMdlWeekOrkHandle week;
         return TykMdlWeek::FindWeek(Day("260107"), week, false);
       }},
      {"%Printers { %WexMdlPrinter : \"ann\" { PrintCmd = \"lp\"; DocSize = 1.5; } }",
       "Not loaded: the printer of ann, its block refused: DocSize is not a whole number.\n",
       [] {
         // A plain lookup by name, which unlike the call that fills in printer settings creates
         // nothing.
         OrkHandle printer;
         return printer.Lookup(&TykTimeDB, TykPrinterName("ann"));
       }},
      {"%Persons { %TykMdlPerson : \"bob\" { Surname = \"Bob\"; Passwd = \"no hash\"; } }",
       "Not loaded: bob, its block refused: Passwd is no password hash this program can check.\n",
       [] {
         TykMdlPersonOrkHandle person;
         return TykMdlPerson::FindPerson("bob", person);
       }},
  };
  for (const auto& c : cases) {
    std::ofstream(File("refused.dmp")) << "%TramvokDump\n{\n" << c.blocks << "\n}\n";
    int result = 0;
    std::string output = TykRunCommand("load " + File("refused.dmp"), &result);
    EXPECT_NE(std::string::npos, output.find(c.line)) << output;
    // Every kind of block, a day note too, counts as one refusal and makes the command fail.
    EXPECT_NE(std::string::npos, output.find("1 block refused: the load is not whole.\n")) << output;
    // These words are for items that existed before; a refused new item is reported as not loaded
    // or skipped.
    EXPECT_EQ(std::string::npos, output.find("Left alone")) << output;
    EXPECT_EQ(1, result) << output;
    TykTestTransaction transaction;
    EXPECT_FALSE(c.made()) << c.blocks;
  }
}

// Blanks around a project id are one rule: a load takes "P1 " as P1 and
// says so, rt finds P1 by "P1 ", and no new id keeps blanks around it, so
// that a dump never holds "P1" beside "P1 ".
TEST_F(TykDumpLoadTest, BlanksAroundAProjectIdAreOneRule)
{
  {
    TykTestTransaction transaction;
    NewPerson("ann");
  }
  // The first two blocks mean the same project: the second updates what the first created, instead
  // of making another one beside it.
  std::ofstream(File("ids.dmp")) << "%TramvokDump\n{\n %Projects {\n"
                                    "  %TykMdlProject : \"P1 \" { TheDescription = \"one\"; }\n"
                                    "  %TykMdlProject : \"P1\" { TheCustNumber = 4; }\n"
                                    "  %TykMdlProject : \" P2\" { }\n }\n}\n";
  int result = 0;
  EXPECT_EQ("Taken as P1: the id \"P1 \" without the blanks around it.\n"
            "Create project: P1\n"
            "   0 time records loaded.\n"
            "   0 time records discarded.\n"
            "Update project: P1\n"
            "   0 time records loaded.\n"
            "   0 time records discarded.\n"
            "Taken as P2: the id \" P2\" without the blanks around it.\n"
            "Create project: P2\n"
            "   0 time records loaded.\n"
            "   0 time records discarded.\n",
            TykRunCommand("load " + File("ids.dmp"), &result));
  // Taking off the blanks is announced but is no failure.
  EXPECT_EQ(2, result);
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      {"rp \"P1 \" again", "Project P1 exists already."},
      {"rp \" P3\" three", ""},
  };
  // The empty answer of the second row is found in any output, so that row is checked by the dump
  // below, where P3 has to appear without its blank.
  for (const auto& c : cases)
    EXPECT_NE(std::string::npos, TykRunCommand(c.line).find(c.answer)) << c.line;
  TykRunCommand("dump " + File("after.dmp"));
  std::string body = TykDumpBody(File("after.dmp"));
  // The quotation marks belong to the searched text, so "P1" does not match an id with a blank
  // before the closing mark.
  for (const char* id : {"\"P1\"", "\"P2\"", "\"P3\""})
    EXPECT_NE(std::string::npos, body.find(std::string("%TykMdlProject : ") + id)) << body;
  for (const char* id : {"\"P1 \"", "\" P2\"", "\" P3\""})
    EXPECT_EQ(std::string::npos, body.find(id)) << body;
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project;
  // The search ignores the blank as well, and the id it finds is the plain one.
  ASSERT_TRUE(TykMdlProject::FindProject("P1 ", project));
  OrkDString id;
  project->ProjectId(id);
  EXPECT_EQ(OrkDString("P1"), id);
  // The check itself does not trim: where load and rp take the blanks off, it refuses the id as it
  // stands.
  EXPECT_EQ("Project id \" P4\" refused: an id has no blanks around it.",
            std::string(TykMdlProject::CheckId(" P4").Text()));
}

// A writer names a row of the format's table; the row gives the entry's
// name, and its kind how the value is written.
TEST_F(TykDumpLoadTest, EachRowIsWrittenByItsKind)
{
  using R = TykDumpRow;
  // A case is one call of the writer and the exact lines it has to produce, without the file's
  // header.
  struct Case
  {
    std::function<void(QamSaveStream&)> TheWrite;
    const char* TheLines;
  };
  // Texts are quoted, with backslashes, quotation marks and control characters escaped; numbers
  // are bare, including negative ones and those beyond 32 bits; flags are 1 or 0.
  const Case cases[] = {
      {[](QamSaveStream& s) { TykDumpFormat::AddText(s, R::ProjectRemarks, "a\\b \"c\"\td\ne\r\b\f"); },
       "TheRemarks = \"a\\\\b \\\"c\\\"\\td\\ne\\r\\b\\f\";\n"},
      {[](QamSaveStream& s) { TykDumpFormat::AddText(s, R::TimeRecDate, "20260105"); }, "TheDate = \"20260105\";\n"},
      {[](QamSaveStream& s) { TykDumpFormat::AddNumber(s, R::ProjectCustNumber, -7); }, "TheCustNumber = -7;\n"},
      {[](QamSaveStream& s) { TykDumpFormat::AddNumber(s, R::ProjectCreationDate, 4102444800L); },
       "TheCreationDate = 4102444800;\n"},
      {[](QamSaveStream& s) { TykDumpFormat::AddFlag(s, R::ProjectClosed, true); }, "TheClosedFlag = 1;\n"},
      {[](QamSaveStream& s) { TykDumpFormat::AddFlag(s, R::PrinterPrintToFile, false); }, "PrintToFile = 0;\n"},
      {[](QamSaveStream& s) {
         // A block's name is escaped like any other text, so a tab in a project id becomes \t.
         TykDumpFormat::Begin(s, R::WeekProject, "P\t1");
         TykDumpFormat::End(s);
       },
       "%TykMdlWeekProject : \"P\\t1\"\n{\n}\n"},
      {[](QamSaveStream& s) {
         // Both values are handed over as text, and the kind of the row decides about the
         // quotation marks: the type gets them, the hours do not. Entries within the block are
         // indented by three blanks.
         QamEntry entries[] = {TykDumpFormat::Entry(R::TimeRecType, "n"), TykDumpFormat::Entry(R::TimeRecHours, "75")};
         TykDumpFormat::AddBlock(s, R::TimeRec, entries, 2);
       },
       "%TykMdlTimeRec\n{\n   TheType = \"n\";\n   TheHours = 75;\n}\n"},
  };
  for (const Case& c : cases) {
    QamSaveStream stream;
    ASSERT_TRUE(stream.Open(File("rows.dmp").c_str(), nullptr));
    c.TheWrite(stream);
    // Closing finishes the file before it is read back, and its result shows whether the writing
    // succeeded.
    ASSERT_TRUE(stream.Close());
    std::string text = TykReadFile(File("rows.dmp"));
    // The header ends with the line that starts with "// Date", which changes with the time, so
    // the comparison begins after that line's end.
    EXPECT_EQ(c.TheLines, text.substr(text.find('\n', text.find("// Date")) + 1));
  }
}
