/*
 * Exercises random-access binary files, on disk and held in memory, and the fixed-size block
 * written through them. The file tests each work in a temporary directory of their own, drive a
 * file object through open, write, read and close, and then read the disk file back separately to
 * compare bytes. That comparison comes after Close or Abort, since earlier writes may still be
 * gathered in the object. Misuse is checked in two forms: calls that return false, and calls that
 * stop on an assertion.
 */
#include "OrkBinFile.h"
#include "OrkBlock.h"
#include "OrkDString.h"
#include "OrkDynBuffer.h"
#include "OrkMemBinFile.h"
#include "OrkStopTest.h"
#include "OrkTestFiles.h"

#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/resource.h>

TEST(OrkBinFile, PutBeyondTheEndExtendsTheFile)
{
  OrkTestTmpDir dir;
  OrkBinFile file;
  ASSERT_TRUE(file.Create(dir.File("f").c_str()));
  EXPECT_TRUE(file.IsChanged());
  EXPECT_EQ(0, file.Size());
  EXPECT_TRUE(file.Put(100, "abc", 3));
  EXPECT_EQ(103, file.Size());
  EXPECT_EQ(103, file.Position());
  char back[3];
  EXPECT_TRUE(file.Get(100, back, 3));
  EXPECT_EQ("abc", std::string(back, 3));
  // Only bytes 101 and 102 exist from here, so a Get that cannot deliver its whole length fails.
  EXPECT_FALSE(file.Get(101, back, 3)) << "short read";
  EXPECT_TRUE(file.Truncate(50));
  EXPECT_EQ(50, file.Size());
  OrkDString name;
  file.FileName(name);
  EXPECT_EQ(name, dir.File("f").c_str());
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(50u, OrkTestReadFile(dir.File("f")).size());
  EXPECT_FALSE(file.IsOpen());
  // -1 tells a closed file from an empty one, whose size is 0.
  EXPECT_EQ(-1, file.Size());
}

TEST(OrkBinFile, GetCharGivesZeroAtTheEnd)
{
  OrkTestTmpDir dir;
  OrkTestWriteFile(dir.File("f"), "a\xF0");
  OrkBinFile file;
  ASSERT_TRUE(file.Open(dir.File("f").c_str(), Ork_ReadOnly));
  EXPECT_EQ(2, file.Size());
  int c;
  EXPECT_TRUE(file.GetChar(c));
  EXPECT_EQ('a', c);
  EXPECT_TRUE(file.GetChar(c));
  // 0xF0 is 240, which read as a signed char is 240 - 256 = -16.
  EXPECT_EQ(-16, c) << "a signed char";
  EXPECT_FALSE(file.GetChar(c));
  // The character is set to 0 at the end too, so the return value has to be tested to notice the
  // end.
  EXPECT_EQ(0, c);
  long address = 1;
  EXPECT_TRUE(file.Seek(address));
  EXPECT_TRUE(file.GetChar(c));
  EXPECT_EQ(-16, c);
  EXPECT_TRUE(file.IsReadOnly());
  // Writing to a read-only file stops on an assertion; it is not reported by a false result.
  EXPECT_STOP(file.Put(0, "x", 1), "Assert exp failed");
  EXPECT_STOP(file.Truncate(0), "Assert exp failed");
}

TEST(OrkBinFile, RemoveDeletesTheOpenFile)
{
  OrkTestTmpDir dir;
  OrkBinFile file;
  EXPECT_FALSE(file.Remove());
  ASSERT_TRUE(file.Create(dir.File("f").c_str()));
  EXPECT_TRUE(file.Exists(dir.File("f").c_str()));
  EXPECT_TRUE(file.Remove());
  EXPECT_FALSE(file.Exists(dir.File("f").c_str()));
  // Opening for writing does not make a missing file; that takes Create.
  EXPECT_FALSE(file.Open(dir.File("f").c_str(), Ork_Write));
}

// The memory file moves the disk file in chunks of 8192 bytes.
TEST(OrkMemBinFile, WholeFileAroundTheChunkSize)
{
  // Covers no chunk, a tiny one, one byte either side of a full chunk, exactly two chunks, and two
  // chunks with a tail of 3616 bytes.
  for (int size : {0, 1, 8191, 8192, 8193, 16384, 20000}) {
    OrkTestTmpDir dir;
    std::string content;
    // i * 11 repeats every 256 bytes, so all chunks would look alike without i / 8192. With it
    // byte 0 is 0 and byte 8192 is 1, and a swapped or repeated chunk shows.
    for (int i = 0; i < size; i++)
      content += static_cast<char>(i * 11 + i / 8192);
    OrkTestWriteFile(dir.File("f"), content);
    OrkMemBinFile file;
    ASSERT_TRUE(file.Open(dir.File("f").c_str(), Ork_Write)) << size;
    EXPECT_EQ(size, file.Size());
    EXPECT_FALSE(file.IsChanged());
    EXPECT_TRUE(file.Put(size, "end", 3)) << "appending";
    // With size 0 the appended "end" starts at byte 0, and the X would overwrite its first letter.
    if (size > 0) {
      EXPECT_TRUE(file.Put(0, "X", 1));
    }
    EXPECT_TRUE(file.Close());
    std::string expected = content + "end";
    if (size > 0)
      expected[0] = 'X';
    EXPECT_EQ(expected, OrkTestReadFile(dir.File("f"))) << size;
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.File("")), {})) << "nothing left beside it";
  }
}

TEST(OrkMemBinFile, AbortKeepsTheDiskFile)
{
  OrkTestTmpDir dir;
  OrkTestWriteFile(dir.File("f"), "keep");
  OrkMemBinFile file;
  ASSERT_TRUE(file.Open(dir.File("f").c_str(), Ork_Write));
  char back[4];
  EXPECT_TRUE(file.Get(0, back, 4));
  EXPECT_EQ("keep", std::string(back, 4));
  // The changes stay in memory: the size drops to 2 here while the disk still holds all four
  // bytes.
  file.Put(0, "lose", 4);
  EXPECT_TRUE(file.Truncate(2));
  EXPECT_EQ(2, file.Size());
  EXPECT_TRUE(file.Abort());
  EXPECT_EQ("keep", OrkTestReadFile(dir.File("f")));
  int c;
  long address = 0;
  // Abort also closes the file, so the calls below fail as on a file that is not open.
  EXPECT_FALSE(file.GetChar(c));
  EXPECT_FALSE(file.Seek(address));
  EXPECT_EQ(-1, file.Position());
  EXPECT_FALSE(file.Close()) << "not open";
}

TEST(OrkMemBinFile, MisuseStops)
{
  OrkTestTmpDir dir;
  OrkTestWriteFile(dir.File("f"), "abc");
  OrkMemBinFile file;
  // A memory file that is not open stops here, where a closed OrkBinFile answers -1.
  EXPECT_STOP(file.Size(), "Assert exp failed");
  ASSERT_TRUE(file.Open(dir.File("f").c_str(), Ork_Write));
  char back[4];
  EXPECT_STOP(file.Get(1, back, 3), "Assert exp failed");
  // Address 3 would append; 4 would leave a gap at byte 3, which the memory file does not fill as
  // the disk file does.
  EXPECT_STOP(file.Put(4, "x", 1), "Assert exp failed");
}

TEST(OrkBlock, LayoutOfPayloadStampAndNext)
{
  OrkBlock block(64);
  block.ClearBytes();
  block.SetAddress(176);
  block.PutLength(70);
  OrkDynBuffer buffer;
  for (int i = 0; i < 70; i++)
    buffer.Put(static_cast<char>(i));
  // A block of 64 holds the length in bytes 0 to 3, payload in 4 to 55, the stamp in 56 to 59 and
  // the next address in 60 to 63. Of the 70 bytes, 18 do not fit.
  EXPECT_EQ(52, block.PutData(buffer)) << "the first payload holds B - 12 bytes after the length";
  EXPECT_EQ(0, block.Remaining());
  block.SetNext(240);
  // The top bit is set, so a stamp treated as a signed 32-bit number would come back or print as
  // negative.
  block.SetStamp(0xFFFFFFF0UL);
  const unsigned char* bytes = block.Bytes();
  EXPECT_EQ(70, bytes[0]);
  EXPECT_EQ(0, bytes[4]);
  // Payload byte i lies at 4 + i, so the last one, 51, is at 55, right before the stamp.
  EXPECT_EQ(51, bytes[55]);
  EXPECT_EQ(0xF0, bytes[56]);
  EXPECT_EQ(0xFF, bytes[59]);
  EXPECT_EQ(240, bytes[60]);
  EXPECT_EQ(240, block.Next());
  EXPECT_EQ(0xFFFFFFF0UL, block.Stamp());
  OrkDString text;
  block.Print(text);
  EXPECT_EQ(text, "Block: addr =    176, next =    240 (4294967280)");
  EXPECT_FALSE(block.IsMarkedDeleted());
  block.MarkDeleted();
  EXPECT_TRUE(block.IsMarkedDeleted());
  // The mark covers bytes 0 to 5, the length and the first two payload bytes; byte 6 still holds
  // payload byte 2.
  EXPECT_EQ(2, bytes[6]) << "only six bytes are marked";
}

// Create makes a new file, or empties one that is there.
TEST(OrkBinFile, CreateLeavesAnEmptyFile)
{
  OrkTestTmpDir dir;
  // The old text is longer than the new "ab", so without emptying the file "abd contents" would
  // remain.
  for (const char* before : {"", "old contents"}) {
    std::string path = dir.File("f");
    OrkTestWriteFile(path, before);
    OrkBinFile file;
    ASSERT_TRUE(file.Create(path.c_str())) << before;
    EXPECT_EQ(0, file.Size()) << before;
    EXPECT_TRUE(file.Put(0, "ab", 2));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ("ab", OrkTestReadFile(path)) << before;
  }
}

TEST(OrkBlock, LogEntryIsAddressThenBlock)
{
  OrkTestTmpDir dir;
  OrkBinFile log;
  ASSERT_TRUE(log.Create(dir.File("log").c_str()));
  OrkBlock block(64);
  block.ClearBytes();
  block.SetAddress(304);
  block.SetNext(112);
  // WriteLog returns the address after the entry: 4 bytes of block address and 64 of block, 114 +
  // 68 = 182.
  EXPECT_EQ(114 + 68, block.WriteLog(log, 114));
  log.Close();
  std::string bytes = OrkTestReadFile(dir.File("log"));
  ASSERT_EQ(182u, bytes.size());
  // 304 is 0x130, stored low byte first. The explicit length 4 keeps the zero bytes, at which a
  // plain C string would end.
  EXPECT_EQ(std::string("\x30\x01\x00\x00", 4), bytes.substr(114, 4));
  ASSERT_TRUE(log.Open(dir.File("log").c_str(), Ork_ReadOnly));
  // This block gets no SetAddress: the 304 checked below can only come from the log entry.
  OrkBlock back(64);
  EXPECT_EQ(182, back.ReadLog(log, 114));
  EXPECT_EQ(304, back.Address());
  EXPECT_EQ(112, back.Next());
}

// Reads come through a window of the file and writes are gathered: every
// read sees the bytes written last, by whichever way they took.
TEST(OrkBinFile, ReadsSeeEveryEarlierWrite)
{
  OrkTestTmpDir dir;
  OrkBinFile file;
  ASSERT_TRUE(file.Create(dir.File("f").c_str()));
  std::string zeros(20000, '\0');
  ASSERT_TRUE(file.Put(0, zeros.data(), static_cast<int>(zeros.size())));
  ASSERT_TRUE(file.Sync());
  char back[4];
  ASSERT_TRUE(file.Get(0, back, 4)) << "fills the window";
  // 4094 crosses the 4096 boundary, with two bytes on either side; the others lie within one
  // 4096-byte part.
  const long addresses[] = {8, 4000, 4094, 12000};
  for (long address : addresses) {
    ASSERT_TRUE(file.Put(address, "abcd", 4)) << "gathered, inside or across the window";
    // Reads the start of the 4096-byte part, 8192 for address 12000, so that a window may be
    // loaded between the write and the read that checks it.
    ASSERT_TRUE(file.Get(address - address % 4096, back, 4)) << "a read near it";
    ASSERT_TRUE(file.Get(address, back, 4));
    EXPECT_EQ("abcd", std::string(back, 4)) << address;
  }
  ASSERT_TRUE(file.Close());
  std::string written = OrkTestReadFile(dir.File("f"));
  for (long address : addresses)
    EXPECT_EQ("abcd", written.substr(address, 4)) << address;
}

// A reader takes bytes where the file holds them: the same bytes a copy
// would give, the latest written, from a file on disk or in memory; on disk,
// a window that moves to the file's end and back holds the file's bytes.
TEST(OrkBinFile, ViewShowsTheBytesGetCopies)
{
  std::string pattern;
  // 23 does not divide 4096, so a window off by one such step shows other letters: 4096 % 23 is 2,
  // two letters further on.
  for (int i = 0; i < 20000; i++)
    pattern += static_cast<char>('a' + i % 23);
  // Turns a null view into text, so that a failed View shows as a mismatch; a string cannot be
  // built from a null pointer.
  auto seen = [](const unsigned char* aBytes, int aLength) {
    return aBytes == nullptr ? std::string("(none)") : std::string(reinterpret_cast<const char*>(aBytes), aLength);
  };
  OrkTestTmpDir dir;
  OrkBinFile disk;
  OrkMemBinFile memory;
  OrkBinFile* files[] = {&disk, &memory};
  for (OrkBinFile* file : files) {
    ASSERT_TRUE(file->Create(dir.File(file == &disk ? "disk" : "memory").c_str()));
    ASSERT_TRUE(file->Put(0, pattern.data(), static_cast<int>(pattern.size())));
    ASSERT_TRUE(file->Sync());
    EXPECT_EQ(pattern.substr(5000, 8000), seen(file->View(5000, 8000), 8000));
    EXPECT_EQ(pattern.substr(19990, 10), seen(file->View(19990, 10), 10)) << "the window ends with the file";
    EXPECT_EQ(pattern.substr(100, 9000), seen(file->View(100, 9000), 9000)) << "and grows again";
    ASSERT_TRUE(file->Put(6000, "WXYZ", 4));
    EXPECT_EQ("WXYZ", seen(file->View(6000, 4), 4));
  }
  // Only two of the four bytes exist, and View gives null, not a shorter view.
  EXPECT_EQ("(none)", seen(disk.View(19998, 4), 4)) << "past the end";
}

// Reads that go back and forth between parts of the file keep a window on
// each of several parts: a write into any of them shows in the next read,
// and a part read after them all takes the window used least recently.
TEST(OrkBinFile, WindowsOnSeveralPartsShowEveryWrite)
{
  OrkTestTmpDir dir;
  OrkBinFile file;
  ASSERT_TRUE(file.Create(dir.File("f").c_str()));
  std::string zeros(1 << 20, '\0');
  ASSERT_TRUE(file.Put(0, zeros.data(), static_cast<int>(zeros.size())));
  ASSERT_TRUE(file.Sync());
  const long parts[] = {0, 300000, 600000, 900000, 450000};
  char back[4];
  for (int round = 0; round < 3; round++) {
    // Each round moves on by 100 bytes, so it first finds zeros there and not the "wxyz" of the
    // round before.
    for (long part : parts) {
      ASSERT_TRUE(file.Get(part + 100 * round, back, 4));
      EXPECT_EQ(std::string(4, '\0'), std::string(back, 4)) << part;
    }
    for (long part : parts)
      ASSERT_TRUE(file.Put(part + 100 * round, "wxyz", 4));
    for (auto part = std::rbegin(parts); part != std::rend(parts); ++part) {
      const unsigned char* seen = file.View(*part + 100 * round, 4);
      ASSERT_NE(nullptr, seen);
      EXPECT_EQ("wxyz", std::string(reinterpret_cast<const char*>(seen), 4)) << *part << " " << round;
    }
  }
}

// Blocks given out at the file's end are written later, not in order: a read
// before them succeeds although the file on disk ends before its size.
TEST(OrkBinFile, ReadBeforeBytesNotYetWrittenSucceeds)
{
  OrkTestTmpDir dir;
  OrkBinFile file;
  ASSERT_TRUE(file.Create(dir.File("f").c_str()));
  std::string start(100, 'a');
  ASSERT_TRUE(file.Put(0, start.data(), 100));
  ASSERT_TRUE(file.Sync());
  ASSERT_TRUE(file.Put(10000, "z", 1));
  EXPECT_EQ(10001, file.Size());
  char back[4];
  ASSERT_TRUE(file.Get(96, back, 4));
  EXPECT_EQ("aaaa", std::string(back, 4));
  // Bytes 98 and 99 are on disk, but 100 and 101 lie in the gap before the gathered byte at 10000.
  EXPECT_FALSE(file.Get(98, back, 4)) << "past the bytes on disk";
  ASSERT_TRUE(file.Get(10000, back, 1));
  EXPECT_EQ('z', back[0]);
}

// A file held to no size at all (RLIMIT_FSIZE) refuses every write as a
// full disk does: what was written stays readable through the file all the
// same, past the file's end too, and every later write and sync fails.
TEST(OrkBinFile, BytesTheDiskRefusedStayReadable)
{
  OrkTestTmpDir dir;
  std::string path = dir.File("full");
  OrkTestWriteFile(path, "");
  struct rlimit before;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &before));
  struct rlimit none = before;
  // Only the soft limit drops; the hard limit stays as it was, so that the process may raise the
  // soft one again at the end.
  none.rlim_cur = 0;
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
  signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &none));
  OrkBinFile file;
  ASSERT_TRUE(file.Open(path.c_str(), Ork_Write));
  std::string first(3000, 'a');
  std::string second(500, 'b');
  // Both Puts succeed because the bytes are only gathered; the disk's refusal comes when they are
  // written out.
  EXPECT_TRUE(file.Put(0, first.data(), static_cast<int>(first.size())));
  EXPECT_TRUE(file.Put(3000, second.data(), static_cast<int>(second.size())));
  file.Flush();
  std::string back(3500, ' ');
  EXPECT_TRUE(file.Get(0, back.data(), 3500));
  EXPECT_EQ(first + second, back);
  // Runs from 2990 to 3009, across the border between the two Puts at 3000.
  EXPECT_TRUE(file.Get(2990, back.data(), 20));
  EXPECT_EQ(std::string(10, 'a') + std::string(10, 'b'), back.substr(0, 20));
  EXPECT_FALSE(file.Put(10, "c", 1));
  EXPECT_FALSE(file.Sync());
  EXPECT_FALSE(file.Close());
  // The limit holds for the whole process, so tests that run later would fail to write without
  // this.
  setrlimit(RLIMIT_FSIZE, &before);
}
