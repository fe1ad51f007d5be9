// Dumps written by earlier releases and by hand, in tests/e2e/dumps: each
// loads whole into a fresh directory of the real executable and dumps back
// alike; what the writers write is what the format's one table names, and
// the docs' table of the format is that table.
#include "TykDumpFormat.h"
#include "ZemtraGui.h"

#include <dirent.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
const std::string TheDumps = ZEMTRA_SOURCE_DIR "/tests/e2e/dumps/";

std::vector<std::string> DumpFiles()
{
  std::vector<std::string> names;
  if (DIR* dir = opendir(TheDumps.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dmp") == 0)
        names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The dump with the login that wrote it ("root") as the login of the test.
std::string AsTheLogin(std::string aText)
{
  const std::string from = "\"root\"", to = "\"" + ZemtraLogin() + "\"";
  for (size_t at = aText.find(from); at != std::string::npos; at = aText.find(from, at + to.size()))
    aText.replace(at, from.size(), to);
  return aText;
}

// Each block (by name) with the entry "" for its text, and each entry of it.
std::set<std::pair<std::string, std::string>> EntriesOf(const std::string& aDump)
{
  std::set<std::pair<std::string, std::string>> entries;
  std::vector<std::string> blocks;
  std::string pending;
  std::istringstream lines(aDump);
  for (std::string line; std::getline(lines, line);) {
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, 2, "//") == 0)
      continue;
    std::string text = line.substr(start);
    if (text[0] == '%') {
      pending = text.substr(1, text.find_first_of(" :") - 1);
      entries.insert({pending, ""});
    } else if (text == "{") {
      blocks.push_back(pending);
    } else if (text == "}") {
      blocks.pop_back();
    } else if (!blocks.empty() && text.find(" = ") != std::string::npos) {
      entries.insert({blocks.back(), text.substr(0, text.find(" = "))});
    }
  }
  return entries;
}

std::set<std::pair<std::string, std::string>> FormatRows()
{
  size_t count = 0;
  const TykDumpEntry* rows = TykDumpFormat::Entries(count);
  std::set<std::pair<std::string, std::string>> all;
  for (size_t i = 0; i < count; i++)
    all.insert({rows[i].TheBlock, rows[i].TheName});
  return all;
}
} // namespace

// Every dump of the corpus, older releases' too, loads whole (nothing
// refused, left alone, skipped or discarded) and dumps back alike, in the
// C and a UTF-8 locale by turns.
TEST(ZemtraDumpCorpus, EveryDumpRestoresWholeAndDumpsBackAlike)
{
  std::vector<std::string> files = DumpFiles();
  ASSERT_GE(files.size(), 3u);
  const char* locales[] = {"C", "C.UTF-8"};
  for (size_t i = 0; i < files.size(); i++) {
    SCOPED_TRACE(files[i]);
    ZemtraDataDir dir;
    dir.PrepareAll();
    std::string dump = AsTheLogin(ZemtraReadFile(TheDumps + files[i]));
    std::ofstream(dir.File("in.dmp")) << dump;
    ZemtraResult load =
        ZemtraInLocale(locales[i % 2], [&] { return dir.Run("-cmd", "load in.dmp\ndump back.dmp\n"); });
    EXPECT_EQ(0, load.exitStatus) << load.out;
    for (const char* sign : {"Command failed", "Not loaded", "Left alone", "Skipped", "Refused", "Unknown"})
      EXPECT_THAT(load.out, Not(HasSubstr(sign))) << load.out;
    EXPECT_EQ(dump.substr(dump.find("\n%") + 1), ZemtraDumpBody(dir.File("back.dmp")));
  }
}

// The writers write only blocks and entries the format's table names, and
// the dump written by hand holds every one of them.
TEST(ZemtraDumpCorpus, TheWritersFollowTheFormatsTable)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("in.dmp")) << AsTheLogin(ZemtraReadFile(TheDumps + "every-entry.dmp"));
  ASSERT_EQ(0, dir.Run("-cmd", "load in.dmp\ndump back.dmp\n").exitStatus);
  std::set<std::pair<std::string, std::string>> written = EntriesOf(dir.Read("back.dmp"));
  std::set<std::pair<std::string, std::string>> rows = FormatRows();
  for (const auto& entry : written)
    EXPECT_EQ(1u, rows.count(entry)) << entry.first << " " << entry.second << " is written but not in the table";
  for (const auto& row : rows)
    EXPECT_EQ(1u, written.count(row)) << row.first << " " << row.second << " is in no dump of the corpus";
}

// The docs' table of the format lists the rows of the format's table, in
// its order, with the kind of each.
TEST(ZemtraDumpCorpus, TheDocsTableIsTheFormatsTable)
{
  std::string docs = ZemtraReadFile(ZEMTRA_SOURCE_DIR "/docs/backups.md");
  size_t count = 0;
  const TykDumpEntry* rows = TykDumpFormat::Entries(count);
  std::string table = "| Block | Entry | Kind |\n|---|---|---|\n";
  for (size_t i = 0; i < count; i++)
    table += std::string("| ") + rows[i].TheBlock + " | " + (*rows[i].TheName ? rows[i].TheName : "(text)") + " | " +
             TykDumpFormat::KindName(rows[i].TheKind) + " |\n";
  EXPECT_THAT(docs, HasSubstr(table));
}

// A NUL byte in a quoted text would cut it short: the dump is refused with
// its line, and nothing of it is loaded.
TEST(ZemtraDumpCorpus, ANulByteInATextIsRefusedWithItsLine)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  const char dump[] =
      "%TramvokDump\n{\n %Projects\n {\n  %TykMdlProject : \"P9\"\n  {\n   TheDescription = \"ab\0cd\";\n  }\n }\n}\n";
  std::ofstream(dir.File("nul.dmp")) << std::string(dump, sizeof dump - 1);
  ZemtraResult load = dir.Run("-cmd", "load nul.dmp\nlp\n");
  EXPECT_THAT(load.out, HasSubstr("Not loaded: nul.dmp line 7 holds a NUL byte (0x00), which no text keeps.\n"
                                  "Command failed...\n"));
  EXPECT_THAT(load.out, Not(HasSubstr("P9")));
}
