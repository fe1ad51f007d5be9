/*
 * Checks OrkFileDescr, which holds a path, splits it into its parts and asks the file system about
 * it. DescrOf and PathOf carry paths in and out as std::string. The name tests work on the text
 * alone, while the others create files in a temporary directory and compare kind, size, time and
 * search results. A question or search that fails must leave the earlier value in place.
 */
#include "OrkFileDescr.h"

#include "OrkDate.h"
#include "OrkTestFiles.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {
OrkFileDescr DescrOf(const std::string& path)
{
  OrkFileDescr descr;
  descr.SetFileName(path.c_str());
  return descr;
}

std::string PathOf(const OrkFileDescr& descr)
{
  OrkDString path;
  return std::string(descr.GetFileName(path));
}

void SetModificationTime(const std::string& path, long seconds)
{
  // utimes takes the access time first and the modification time second; both get the same
  // seconds.
  struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(0, utimes(path.c_str(), times));
}
} // namespace

TEST(OrkFileDescr, NameParts)
{
  struct Case { const char* path; const char* extension; const char* base; const char* dir; const char* root; };
  // The extension is what follows the last dot of the whole path, so a.b/c gives "b/c", but a dot
  // in first place starts none. A slash in first place does not split the name either, so /main.td
  // is both its own base name and its own directory. Without a slash the directory is the name
  // itself.
  const Case cases[] = {
    {"tools/main.td", "td", "main.td", "tools", "main"},
    {"a/b.c.d", "d", "b.c.d", "a", "b.c"},
    {".profile", "", ".profile", ".profile", ""},
    {"a.b/c", "b/c", "c", "a.b", ""},
    {"/etc/passwd", "", "passwd", "/etc", ""},
    {"/main.td", "td", "/main.td", "/main.td", "/main"},
    {"dir/", "", "", "dir", ""},
    {"file.", "", "file.", "file.", "file"},
    {"noext", "", "noext", "noext", ""},
    {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    OrkFileDescr descr = DescrOf(c.path);
    // One string takes the four answers in turn, so each call must replace what the one before
    // left, even with an empty text.
    OrkDString out;
    EXPECT_EQ(c.extension, std::string(descr.Extension(out))) << c.path;
    EXPECT_EQ(c.base, std::string(descr.BaseName(out))) << c.path;
    EXPECT_EQ(c.dir, std::string(descr.DirName(out))) << c.path;
    EXPECT_EQ(c.root, std::string(descr.RootName(out))) << c.path;
    EXPECT_EQ(c.path, PathOf(descr));
    EXPECT_TRUE(descr.IsValid());
  }
}

TEST(OrkFileDescr, KindsOfFiles)
{
  OrkTestTmpDir dir;
  std::string file = dir.File("plain.txt"), fifo = dir.File("fifo"), socketPath = dir.File("socket");
  OrkTestWriteFile(file, "hello");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  struct sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // The path must be shorter than the array, not equal to it, to leave room for the zero that
  // strcpy adds.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  strcpy(address.sun_path, socketPath.c_str());
  // Binding the socket creates its file, which the cases below look at.
  ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));

  // size -2: not checked (a directory's size depends on the file system).
  struct Case { std::string path; bool exists, isFile, isDirectory; long size; };
  // A pipe and a socket exist but are neither file nor directory and have size 0; a missing path
  // has size -1.
  const Case cases[] = {
    {file, true, true, false, 5},
    {dir.File(""), true, false, true, -2},
    {fifo, true, false, false, 0},
    {socketPath, true, false, false, 0},
    {dir.File("missing"), false, false, false, -1},
  };
  for (const Case& c : cases) {
    OrkFileDescr descr = DescrOf(c.path);
    EXPECT_EQ(c.exists, descr.Exists()) << c.path;
    EXPECT_EQ(c.exists, descr.IsReadable()) << c.path;
    EXPECT_EQ(c.exists, descr.IsWritable()) << c.path;
    EXPECT_EQ(c.isFile, descr.IsFile()) << c.path;
    EXPECT_EQ(c.isDirectory, descr.IsDirectory()) << c.path;
    if (c.size != -2) {
      EXPECT_EQ(c.size, descr.Size()) << c.path;
    }
  }
  close(sock);
}

TEST(OrkFileDescr, ModificationTime)
{
  OrkTestTmpDir dir;
  std::string path = dir.File("dated");
  OrkTestWriteFile(path, "x");
  // The last value, 3000000000, does not fit a signed 32-bit number and must still come back
  // whole.
  for (long seconds : {915148800L, 2147483647L, 3000000000L}) {
    SetModificationTime(path, seconds);
    OrkDate date;
    EXPECT_TRUE(DescrOf(path).ModificationTime(date));
    EXPECT_EQ(seconds, date.GetTime());
  }
  OrkDate date;
  date.SetTime(1234);
  EXPECT_FALSE(DescrOf(dir.File("missing")).ModificationTime(date));
  EXPECT_EQ(1234, date.GetTime()) << "a failed question leaves the date alone";
}

TEST(OrkFileDescr, SearchInDirectories)
{
  OrkTestTmpDir dir;
  std::filesystem::create_directories(dir.File("a"));
  std::filesystem::create_directories(dir.File("b"));
  OrkTestWriteFile(dir.File("a/x.td"), "x");
  OrkTestWriteFile(dir.File("b/y.td"), "y");
  std::string a = dir.File("a"), b = dir.File("b");

  struct Case { std::string name, dirs; bool found; std::string path; };
  // Directories are separated by blanks and tried in turn. An empty entry puts a slash before the
  // name, so etc/passwd is found as /etc/passwd with an empty list and with a doubled blank. A
  // path that exists as given is found even if the listed directory lacks it.
  const Case cases[] = {
    {"x.td", b + " " + a, true, a + "/x.td"},
    {"y.td", b + " " + a, true, b + "/y.td"},
    {"x.td", "  " + a, true, a + "/x.td"},
    {"x.td", a + " ", true, a + "/x.td"},
    {a + "/x.td", "/nowhere", true, a + "/x.td"},
    {"etc/passwd", "", true, "/etc/passwd"},
    {"etc/passwd", b + "  " + a, true, "/etc/passwd"},
    {"z.td", b + " " + a, false, "old"},
    {"z.td", "", false, "old"},
  };
  for (const Case& c : cases) {
    // The name "old" shows whether a search replaced the path: it must remain after a failed one.
    OrkFileDescr descr = DescrOf("old");
    EXPECT_EQ(c.found, descr.Search(c.name.c_str(), c.dirs.c_str())) << c.name << " in '" << c.dirs << "'";
    EXPECT_EQ(c.path, PathOf(descr)) << c.name << " in '" << c.dirs << "'";
  }
}
