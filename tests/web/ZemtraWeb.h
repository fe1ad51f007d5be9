// Web requests answered by the built zemtra executable, run as a web server
// runs it: the CGI variables in its environment, a posted body on its
// standard input. The data directory holds a fixture: the login of the
// test (so that the command mode sees the same person's weeks) may use the
// web, and projects, resources and hours for the cases below.
#ifndef ZEMTRAWEB_H
#define ZEMTRAWEB_H

#include "OrkDatabase.h"
#include "OrkUtil.h"
#include "TykUtil.h"
#include "../e2e/ZemtraRun.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>

// The text in single quotes for the shell.
inline std::string ZemtraQuote(const std::string& aText)
{
  std::string out = "'";
  for (char c : aText)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::string ZemtraLogin()
{
  OrkDString login;
  OrkUtilUserName(login);
  return static_cast<const char*>(login);
}

// The text with whatever stands between each aBefore and the next aAfter
// replaced by aMask.
inline std::string ZemtraMaskBetween(std::string aText, const std::string& aBefore, const std::string& aAfter,
                                     const std::string& aMask)
{
  for (size_t at = aText.find(aBefore); at != std::string::npos; at = aText.find(aBefore, at)) {
    at += aBefore.size();
    size_t end = aText.find(aAfter, at);
    if (end == std::string::npos)
      break;
    aText.replace(at, end - at, aMask);
    at += aMask.size();
  }
  return aText;
}

// A dump without the moments its new projects were made at: two runs of
// the same commands make them a second or more apart.
inline std::string ZemtraWithoutCreationDates(const std::string& aDump)
{
  return ZemtraMaskBetween(aDump, "TheCreationDate = ", ";", "");
}

// A launcher for Post that writes the program's process id into the file
// (in the data directory) before the program starts in that process.
inline std::string ZemtraPidLauncher(const std::string& aFile)
{
  return "sh -c 'echo $$ > " + aFile + " && exec \"$@\"' sh";
}

inline const std::string TheTokenField = "NAME=\"Passwd\" TYPE=hidden VALUE=\"";

// The login tokens of a page, which change with the time and the key.
inline std::string ZemtraMaskTokens(const std::string& aPage)
{
  return ZemtraMaskBetween(aPage, TheTokenField, "\"", "<TOKEN>");
}

// Timesheet fields ("p0=P1&0%3A2=5") as a browser sends them: every row a
// field names has all seven day fields, empty where none is given. The
// project field is not added.
inline std::string ZemtraWholeRows(const std::string& aFields)
{
  std::string out = aFields;
  std::set<std::string> rows, given;
  for (size_t at = 0; at <= aFields.size();) {
    size_t end = std::min(aFields.find('&', at), aFields.size());
    std::string name = aFields.substr(at, std::min(aFields.find('=', at), end) - at);
    size_t colon = name.find("%3A");
    if (name.size() > 1 && name[0] == 'p' && name.find_first_not_of("0123456789", 1) == std::string::npos)
      rows.insert(name.substr(1));
    else if (colon != std::string::npos)
      rows.insert(name.substr(0, colon));
    given.insert(name);
    at = end + 1;
  }
  for (const std::string& row : rows)
    for (int day = 0; day < 7; day++)
      if (!given.count(row + "%3A" + std::to_string(day)))
        out += (out.empty() ? "" : "&") + row + "%3A" + std::to_string(day) + "=";
  return out;
}

class ZemtraWebDir : public ZemtraDataDir
{
public:
  static constexpr const char* ThePassword = "secret12";
  // The password of the person "eve": quotes, angle brackets, an ampersand.
  static constexpr const char* TheOddPassword = "q\"<b>&'x";

  // The setup and time databases with the fixture loaded: a copy of the
  // directory ZEMTRA_WEB_FIXTURE names, which the suite makes once for all
  // its cases (web.fixture_make), else made here.
  void PrepareFixture() const
  {
    if (const char* made = getenv("ZEMTRA_WEB_FIXTURE")) {
      std::filesystem::copy(made, Path(),
                            std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
      return;
    }
    MakeFixture();
  }

  // The fixture made in this directory.
  void MakeFixture() const
  {
    PrepareAll();
    std::ofstream(File("fixture.dmp")) << FixtureDump();
    ZemtraResult loaded = Run("-cmd", "load fixture.dmp\n");
    ASSERT_EQ(0, loaded.exitStatus) << loaded.out << loaded.err;
    ASSERT_THAT(loaded.out, ::testing::HasSubstr("Create project: P4\n"));
  }

  // A request with the CGI variables (shell assignments) and the body.
  ZemtraResult Cgi(const std::string& aVariables, const std::string& aBody = "") const
  {
    std::string variables = "SCRIPT_NAME=/cgi-bin/zemtra ZEMTRA_CGI_TRACE=" + ZemtraQuote(File("trace.txt")) +
                            " " + aVariables;
    return Run("", aBody, variables);
  }

  ZemtraResult Get(const std::string& aQuery) const
  {
    return Cgi("REQUEST_METHOD=GET QUERY_STRING=" + ZemtraQuote(aQuery));
  }

  // aLauncher (shell words) runs the program, which env hands it last.
  ZemtraResult Post(const std::string& aBody, const std::string& aLauncher = "") const
  {
    return Cgi("REQUEST_METHOD=POST CONTENT_TYPE=application/x-www-form-urlencoded CONTENT_LENGTH=" +
                 std::to_string(aBody.size()) + " " + aLauncher,
               aBody);
  }

  // The login's fields of a posted form, with the password.
  static std::string LoginFields() { return "User=" + ZemtraLogin() + "&Passwd=" + ThePassword; }

  // The week report of the command mode for the login's week.
  std::string WeekReport(const std::string& aWeek) const { return Run("-cmd", "lwt " + aWeek + "\n").out; }

  // The whole database as a dump, without the line that dates it.
  std::string Dump() const
  {
    Run("-cmd", "dump now.dmp\n");
    return ZemtraMaskBetween(Read("now.dmp"), "// Date", "\n", "");
  }

  ZemtraResult Run(const std::string& aOptions, const std::string& aInput = "",
                   const std::string& aVariables = "") const
  {
    // Runs may overlap: each has files of its own.
    static std::atomic<int> runs(0);
    std::string io = ".run" + std::to_string(++runs);
    std::ofstream(File(io + ".in")) << aInput;
    std::string command = "cd " + ZemtraQuote(Path()) + " && env TYKDIR=" + ZemtraQuote(Path()) + " " +
                          aVariables + " '" ZEMTRA_BINARY "' " + aOptions + " < " + io + ".in > " + io +
                          ".out 2> " + io + ".err";
    int status = system(command.c_str());
    ZemtraResult result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Read(io + ".out");
    result.err = Read(io + ".err");
    return result;
  }

  // Loads projects with the login as open resource, in a dump of their own.
  void LoadProjects(const std::vector<std::string>& aIds) const
  {
    std::string projects;
    for (const std::string& id : aIds)
      projects += Project(id, "", Resource(ZemtraLogin(), 0), "");
    std::ofstream(File("projects.dmp")) << "%TramvokDump\n{\n   %Projects\n   {\n" + projects + "   }\n}\n";
    ASSERT_THAT(Run("-cmd", "load projects.dmp\n").out, ::testing::HasSubstr("Create project: " + aIds.back()));
  }

  // The project aId with the login as resource, a description of
  // aDescription characters and aRecords time records of the login, one a
  // day from 010101 on (28 days a month): a record read in parts.
  void LoadLargeProject(const std::string& aId, int aDescription, int aRecords) const
  {
    std::string records;
    for (int i = 0; i < aRecords; i++) {
      char date[16];
      snprintf(date, sizeof date, "%02d%02d%02d", 1 + i / 336, 1 + i / 28 % 12, 1 + i % 28);
      records += Record(date, "n", 10);
    }
    std::string entries = "         TheDescription = \"" + std::string(aDescription, 'd') + "\";\n";
    std::ofstream(File("large.dmp")) << "%TramvokDump\n{\n   %Projects\n   {\n" +
                                          Project(aId, entries, Resource(ZemtraLogin(), 0), records) + "   }\n}\n";
    ZemtraResult loaded = Run("-cmd", "load large.dmp\n");
    ASSERT_THAT(loaded.out, ::testing::HasSubstr("Create project: " + aId)) << loaded.out << loaded.err;
  }

private:
  // Hashes of the fixture's passwords as OrkUtilCrypt makes them (each
  // under a salt of its own), made once: hashing is made slow on purpose,
  // and every case loads the fixture anew.
  static constexpr const char* TheLoginHash =
    "$y$j9T$u28nsuErPGw07VR9tn5gK0$F.QgMBb3sIOu2NYRdUQaXKRtCu5vTfGUqYzs.j8jYKD";
  static constexpr const char* TheBobHash =
    "$y$j9T$QQyEYivepPXwXtTLdvt.U0$0QI4p1WUkiDPnHFHJ8nAywm0zpRi2nAwdtVbUdFf2f2";
  static constexpr const char* TheOddHash =
    "$y$j9T$l4dNadazRuXzir7JWsIA3.$Dc80kB2EAlPpfrO5dOz8/2njuYNnWTuPFF8ZR8tzo29";

  static std::string Person(const std::string& aLogin, const std::string& aEntries)
  {
    return "      %TykMdlPerson : \"" + aLogin + "\"\n      {\n" + aEntries + "      }\n";
  }

  static std::string Project(const std::string& aId, const std::string& aEntries, const std::string& aResource,
                             const std::string& aRecords)
  {
    return "      %TykMdlProject : \"" + aId + "\"\n      {\n" + aEntries + "         %Resources\n         {\n" +
           aResource + "         }\n         %TimRecs\n         {\n" + aRecords + "         }\n      }\n";
  }

  static std::string Resource(const std::string& aId, int aClosed)
  {
    return "            %TykMdlResource\n            {\n               ResourceId = \"" + aId +
           "\";\n               ClosedFlag = " + std::to_string(aClosed) + ";\n            }\n";
  }

  static std::string Record(const char* aDate, const char* aType, int aTenths, const std::string& aComment = "")
  {
    std::string comment = aComment.empty() ? "" : "               TheComment = \"" + aComment + "\";\n";
    return std::string("            %TykMdlTimeRec\n            {\n               TheDate = \"") + aDate +
           "\";\n               TheType = \"" + aType + "\";\n               TheHours = " +
           std::to_string(aTenths) + ";\n" + comment + "               TheUser = \"" + ZemtraLogin() +
           "\";\n            }\n";
  }

  // The login (web flag, password) with normal time (with a comment) and
  // overtime on P1 and normal time on the closed project P2 in week 00-13;
  // bob without the web flag, carl without a password, eve with an odd
  // password; P3 without the login as resource, P4 with the login's
  // resource closed.
  static std::string FixtureDump()
  {
    std::string login = ZemtraLogin();
    std::string web = "         CGIFlag = 1;\n";
    std::string persons =
      Person(login, "         FirstName = \"Ann\";\n         Surname = \"<Smith>\";\n         Passwd = \"" +
                      std::string(TheLoginHash) + "\";\n" + web) +
      Person("bob", "         Passwd = \"" + std::string(TheBobHash) + "\";\n") + Person("carl", web) +
      Person("eve", "         Passwd = \"" + std::string(TheOddHash) + "\";\n" + web);
    std::string projects =
      Project("P1", "         TheDescription = \"<b>x</b> & co\";\n", Resource(login, 0),
              Record("000327", "n", 75, "met the client") + Record("000328", "o", 20)) +
      Project("P2", "         TheClosedFlag = 1;\n", Resource(login, 0), Record("000329", "n", 30)) +
      Project("P3", "", Resource("eve", 0), "") + Project("P4", "", Resource(login, 1), "");
    return "%TramvokDump\n{\n   %Persons\n   {\n" + persons + "   }\n   %Projects\n   {\n" + projects + "   }\n}\n";
  }
};

#endif
