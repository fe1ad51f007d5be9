#include "OrkFiles.h"

#include "OrkTestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {
// Files named "claimed" are a file of "the test's store", as a database's
// are its own.
OrkDString ClaimedByTheTest(const char* aPath)
{
  return std::filesystem::path(aPath).filename() == "claimed" ? "the test's store" : "";
}

const bool TheRuleAdded = (OrkAddFileOwnerRule(ClaimedByTheTest), true);

std::vector<std::string> Names(const std::string& aFolder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(aFolder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& aPath)
{
  struct stat info = {};
  EXPECT_EQ(0, stat(aPath.c_str(), &info)) << aPath;
  return info.st_mode & 07777;
}

int WriteText(const std::string& aPath, const std::string& aText, OrkDString& aWhy,
              OrkWholeFilePlace aPlace = OrkWholeFilePlace::Replace)
{
  CaptureStdout();
  int error = OrkWriteWholeOutput(aPath.c_str(), aText.data(), aText.size(), aPlace, aWhy);
  GetCapturedStdout();
  return error;
}
} // namespace

// An input is a regular file, reached through a link as well; anything else
// is refused at once, in words, without waiting on a FIFO nobody writes to.
TEST(OrkFiles, AnInputIsARegularFileOpenedWithoutWaiting)
{
  OrkTestTmpDir dir;
  OrkTestWriteFile(dir.File("plain"), "text\n");
  OrkTestWriteFile(dir.File("claimed"), "store\n");
  ASSERT_EQ(0, symlink(dir.File("plain").c_str(), dir.File("link").c_str()));
  ASSERT_EQ(0, mkfifo(dir.File("fifo").c_str(), 0600));
  ASSERT_EQ(0, mkdir(dir.File("folder").c_str(), 0700));
  const std::pair<std::string, std::string> cases[] = {
      {dir.File("plain"), ""},
      {dir.File("link"), ""},
      {dir.File("missing"), "No such file or directory"},
      {dir.File("fifo"), "a FIFO, not a regular file"},
      {dir.File("folder"), "a directory, not a regular file"},
      {"/dev/null", "a device, not a regular file"},
      {dir.File("claimed"), "it is a file of the test's store"},
  };
  for (const auto& [path, why] : cases) {
    std::string bytes;
    OrkDString given;
    EXPECT_EQ(why.empty(), OrkReadInputFile(path.c_str(), bytes, given)) << path;
    EXPECT_EQ(why.empty() ? "text\n" : "", bytes) << path;
    if (!why.empty()) {
      EXPECT_EQ(why, static_cast<const char*>(given)) << path;
    }
  }
}

// A file written whole replaces the old one only when it is complete, keeps
// the old one's permissions, and leaves nothing beside it; one the user
// made read-only, a folder, or a taken name for a new-only copy are left
// as they are with the reason.
TEST(OrkFiles, AWholeFileReplacesOnlyWhatMayBeWritten)
{
  OrkTestTmpDir dir;
  struct Case {
    const char* name;
    mode_t before;
    OrkWholeFilePlace place;
    int error;
    const char* why;
    mode_t after;
  } cases[] = {
      {"new", 0, OrkWholeFilePlace::Replace, 0, "", 0600},
      {"shared", 0644, OrkWholeFilePlace::Replace, 0, "", 0644},
      {"read-only", 0400, OrkWholeFilePlace::Replace, EACCES, "Permission denied", 0400},
      {"taken", 0600, OrkWholeFilePlace::NewOnly, EEXIST, "File exists", 0600},
      {"new-only", 0, OrkWholeFilePlace::NewOnly, 0, "", 0600},
  };
  for (const Case& c : cases) {
    std::string path = dir.File(c.name);
    if (c.before != 0) {
      OrkTestWriteFile(path, "old");
      ASSERT_EQ(0, chmod(path.c_str(), c.before));
    }
    OrkDString why;
    EXPECT_EQ(c.error, WriteText(path, "new text", why, c.place)) << c.name;
    EXPECT_EQ(c.error == 0 ? "new text" : "old", OrkTestReadFile(path)) << c.name;
    EXPECT_EQ(c.after, ModeOf(path)) << c.name;
    if (c.error != 0) {
      EXPECT_EQ(std::string(c.why), static_cast<const char*>(why)) << c.name;
    }
  }
  ASSERT_EQ(0, mkdir(dir.File("folder").c_str(), 0700));
  OrkDString why;
  EXPECT_EQ(EISDIR, WriteText(dir.File("folder"), "x", why));
  EXPECT_EQ(EPERM, WriteText(dir.File("claimed"), "x", why));
  EXPECT_STREQ("it is a file of the test's store", why);
  EXPECT_EQ((std::vector<std::string>{"folder", "new", "new-only", "read-only", "shared", "taken"}), Names(dir.File("")));
}

// A writer that fails leaves the old file whole and nothing beside it; a
// link is followed to the file it names, which is replaced.
TEST(OrkFiles, AFailedWriteLeavesTheOldFileAndALinkLeadsToItsFile)
{
  OrkTestTmpDir dir;
  OrkTestWriteFile(dir.File("file"), "old");
  ASSERT_EQ(0, symlink("file", dir.File("link").c_str()));
  OrkDString why;
  int error = OrkWriteWhole(dir.File("link").c_str(), 0600, OrkWholeFilePlace::Replace, OrkWholeFileRule::Output,
                            [](const char*, int aDescriptor) {
                              errno = ENOSPC;
                              return write(aDescriptor, "half", 4) < 0;
                            },
                            why);
  EXPECT_EQ(ENOSPC, error);
  EXPECT_STREQ("No space left on device", why);
  EXPECT_EQ("old", OrkTestReadFile(dir.File("file")));
  EXPECT_EQ(0, WriteText(dir.File("link"), "through the link", why));
  EXPECT_EQ("through the link", OrkTestReadFile(dir.File("file")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link")));
  EXPECT_EQ((std::vector<std::string>{"file", "link"}), Names(dir.File("")));
}

// In a folder everybody writes to, another user's file, link or FIFO is
// never written, and a FIFO nobody reads is refused at once.
TEST(OrkFiles, ASharedFolderKeepsOtherUsersFiles)
{
  if (geteuid() != 0)
    GTEST_SKIP() << "files of another user need root";
  OrkTestTmpDir dir;
  std::string shared = dir.File("shared");
  ASSERT_EQ(0, mkdir(shared.c_str(), 0700));
  ASSERT_EQ(0, chmod(shared.c_str(), 01777));
  OrkTestWriteFile(shared + "/file", "theirs");
  ASSERT_EQ(0, symlink(dir.File("target").c_str(), (shared + "/link").c_str()));
  ASSERT_EQ(0, mkfifo((shared + "/fifo").c_str(), 0666));
  for (const char* name : {"file", "link", "fifo"})
    ASSERT_EQ(0, lchown((shared + "/" + name).c_str(), 65534, 65534));
  ASSERT_EQ(0, mkfifo((shared + "/own.fifo").c_str(), 0600));
  const std::pair<std::string, std::string> cases[] = {
      {"file", "it is a file of another user in a folder everybody writes to"},
      {"link", "it is a symbolic link of another user in a folder everybody writes to"},
      {"fifo", "it is a FIFO of another user in a folder everybody writes to"},
      {"own.fifo", "it is a FIFO that nobody reads"},
  };
  for (const auto& [name, reason] : cases) {
    OrkDString why;
    EXPECT_NE(0, WriteText(shared + "/" + name, "mine", why)) << name;
    EXPECT_EQ(reason, static_cast<const char*>(why)) << name;
  }
  EXPECT_EQ("theirs", OrkTestReadFile(shared + "/file"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("target")));
  EXPECT_EQ((std::vector<std::string>{"fifo", "file", "link", "own.fifo"}), Names(shared));
}

// A log file is appended to, made private; never a file of a store.
TEST(OrkFiles, ALogFileIsPrivateAndNeverAStoresFile)
{
  OrkTestTmpDir dir;
  for (int i = 0; i < 2; i++) {
    OrkDString why;
    FILE* log = OrkOpenLogFile(dir.File("run.log").c_str(), why);
    ASSERT_NE(nullptr, log) << why;
    fputs("line\n", log);
    fclose(log);
  }
  EXPECT_EQ("line\nline\n", OrkTestReadFile(dir.File("run.log")));
  EXPECT_EQ(0600u, ModeOf(dir.File("run.log")));
  OrkTestWriteFile(dir.File("claimed"), "store");
  OrkDString why;
  CaptureStdout();
  EXPECT_EQ(nullptr, OrkOpenLogFile(dir.File("claimed").c_str(), why));
  EXPECT_EQ(dir.File("claimed") + " is a file of the test's store: not written.\n", GetCapturedStdout());
  EXPECT_EQ("store", OrkTestReadFile(dir.File("claimed")));
}

// A trace is appended to only when it is there as a regular file of the
// real user: never made, never another user's nor a store's, never through
// a link.
TEST(OrkFiles, ATraceIsOnlyTheRealUsersOwnFile)
{
  OrkTestTmpDir dir;
  OrkTestWriteFile(dir.File("own"), "");
  OrkTestWriteFile(dir.File("theirs"), "");
  OrkTestWriteFile(dir.File("claimed"), "");
  ASSERT_EQ(0, symlink(dir.File("own").c_str(), dir.File("link").c_str()));
  bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(0, chown(dir.File("theirs").c_str(), 65534, 65534));
  }
  const std::pair<const char*, bool> cases[] = {
      {"own", true}, {"missing", false}, {"link", false}, {"claimed", false}, {"theirs", !root}};
  for (const auto& [name, written] : cases) {
    int descriptor = OrkOpenTraceFile(dir.File(name).c_str());
    EXPECT_EQ(written, descriptor >= 0) << name;
    if (descriptor >= 0)
      close(descriptor);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

// Two names of one file: by its inode where it is there, through links and
// other folders alike; by folder and last part where it is not there yet;
// never a file that is there and a name that leads nowhere.
TEST(OrkFiles, TwoNamesAreOneFileWhereTheyLeadToOne)
{
  OrkTestTmpDir dir;
  OrkTestWriteFile(dir.File("file"), "text");
  OrkTestWriteFile(dir.File("other"), "text");
  std::filesystem::create_directory(dir.File("sub"));
  ASSERT_EQ(0, symlink("file", dir.File("link").c_str()));
  ASSERT_EQ(0, symlink("missing", dir.File("dangling").c_str()));
  ASSERT_EQ(0, symlink(dir.File("").c_str(), dir.File("sub/up").c_str()));
  const struct {
    const char* one;
    const char* other;
    bool same;
  } cases[] = {
      {"file", "file", true},
      {"file", "link", true},
      {"file", "sub/up/file", true},
      {"file", "other", false},
      {"file", "missing", false},
      {"missing", "file", false},
      {"missing", "missing", true},
      {"missing", "sub/up/missing", true},
      {"missing", "sub/missing", false},
      {"missing", "gone", false},
      {"dangling", "missing", false},
      {"file", "sub/file", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.same, OrkIsSameFile(dir.File(c.one).c_str(), dir.File(c.other).c_str())) << c.one << " " << c.other;
}
