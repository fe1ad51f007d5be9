// The real zemtra in its graphical mode under the test run's X server: it
// runs in the background while the test reads its windows (xdotool, xprop),
// sends it close requests and signals, and takes screenshots into the build
// tree. Without DISPLAY the tests that need it are skipped.
#ifndef ZEMTRAGUI_H
#define ZEMTRAGUI_H

#include "ZemtraGuiKeys.h"
#include "ZemtraGuiWindowsNamed.h"
#include "ZemtraRun.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <regex>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#define ZEMTRA_NEEDS_DISPLAY()                                          \
  do {                                                                  \
    if (!getenv("DISPLAY"))                                             \
      GTEST_SKIP() << "needs an X display (scripts/test.sh starts one)"; \
  } while (0)

// The first line a shell command prints, without its line end.
inline std::string ZemtraCommandLine(const std::string& command)
{
  std::string line;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    if (fgets(buffer, sizeof buffer, pipe))
      line = buffer;
    pclose(pipe);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();
  return line;
}

inline std::string ZemtraCommandOutput(const std::string& command)
{
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
      text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

inline std::string ZemtraLogin()
{
  struct passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_name : "";
}

// The login as administrator and a start-up that opens the tools (wrapper
// type, tool name) of a run with -dev.
inline void ZemtraOpenAtStart(const ZemtraDataDir& aDir,
                              const std::vector<std::pair<std::string, std::string>>& aTools)
{
  std::string setup = "% Group: WexAdministrators { Comment = \"Administrators\"; UserId = \"" + ZemtraLogin() +
                      "\"; }\n% Startup: WexDevelopmentTool {\n";
  for (const auto& tool : aTools)
    setup += "  Startup = WexOpenToolOnWrp(\"" + tool.first + "\", \"" + tool.second + "\");\n";
  std::ofstream(aDir.File("open.td")) << setup << "}\n";
  ZemtraResult compiled = aDir.Run("-compile open.td");
  ASSERT_EQ(0, compiled.exitStatus) << compiled.out << compiled.err;
}

// The processes whose work a test waits for: its own children (the
// program, a window manager, an X server of its own) and the X server its
// starter gave it, a sibling.
inline std::vector<std::string> ZemtraWatchedProcesses()
{
  std::string self = std::to_string(getpid()), parent = std::to_string(getppid());
  std::vector<std::string> watched;
  std::istringstream children(ZemtraReadFile("/proc/" + self + "/task/" + self + "/children"));
  for (std::string pid; children >> pid;)
    watched.push_back(pid);
  std::istringstream siblings(ZemtraReadFile("/proc/" + parent + "/task/" + parent + "/children"));
  for (std::string pid; siblings >> pid;)
    if (ZemtraReadFile("/proc/" + pid + "/comm") == "Xvfb\n")
      watched.push_back(pid);
  return watched;
}

// The processor ticks the processes have used, -1 while one of them runs
// or waits for the disk.
inline long ZemtraBusyTicks(const std::vector<std::string>& aProcesses)
{
  long ticks = 0;
  for (const std::string& pid : aProcesses) {
    std::string stat = ZemtraReadFile("/proc/" + pid + "/stat");
    size_t name = stat.rfind(')');
    if (name == std::string::npos)
      continue;
    std::istringstream fields(stat.substr(name + 1));
    char state = 0;
    std::string skipped;
    long user = 0, system = 0;
    fields >> state;
    for (int i = 0; i < 10; i++)
      fields >> skipped;
    fields >> user >> system;
    if (state == 'R' || state == 'D')
      return -1;
    ticks += user + system;
  }
  return ticks;
}

// Waits until the program, its window manager and X server have handled
// what the test sent them: all of them asleep, without a tick of work, for
// a tenth of a second. A busy machine only makes the wait longer; after
// half a minute the test goes on and its checks tell.
inline void ZemtraWaitIdle()
{
  long before = -1;
  int quiet = 0;
  for (int i = 0; i < 1500 && quiet < 5; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    long ticks = ZemtraBusyTicks(ZemtraWatchedProcesses());
    quiet = ticks >= 0 && ticks == before ? quiet + 1 : 0;
    before = ticks;
  }
}

class ZemtraGuiRun
{
public:
  // Starts zemtra with the options in the data directory, or in aFolder
  // when one is given.
  ZemtraGuiRun(const ZemtraDataDir& aDir, const std::string& aOptions, const std::string& aFolder = "") : TheDir(aDir)
  {
    std::string command = "cd '" + (aFolder.empty() ? aDir.Path() : aFolder) + "' && exec env TYKDIR='" + aDir.Path() + "' '" ZEMTRA_BINARY "' " +
                          aOptions + " < /dev/null > '" + aDir.File(".gui-out") + "' 2> '" +
                          aDir.File(".gui-err") + "'";
    ThePid = fork();
    if (ThePid == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ZemtraGuiRun()
  {
    if (ThePid > 0 && !TheExited) {
      kill(ThePid, SIGKILL);
      waitpid(ThePid, nullptr, 0);
    }
  }
  ZemtraGuiRun(const ZemtraGuiRun&) = delete;
  ZemtraGuiRun& operator=(const ZemtraGuiRun&) = delete;

  // The id of a window of that exact name shown now, or "". Only a mapped
  // and viewable one with aShownOnly, as under a window manager, which
  // leaves the hidden application shell of the same name where it is.
  static std::string FindWindow(const std::string& aName, bool aShownOnly = false)
  {
    std::vector<std::string> ids = ZemtraGuiWindowsNamed(aName, aShownOnly);
    return ids.empty() ? "" : ids.front();
  }
  static std::string FindShownWindow(const std::string& aName) { return FindWindow(aName, true); }

  // The id of the first window of that exact name, "" when none appeared
  // within the time. A loaded machine may take long to map a window: the
  // time only counts when the window does not come.
  std::string WaitForWindow(const std::string& aName, int aSeconds = 60, bool aShownOnly = false) const
  {
    for (int i = 0; i < aSeconds * 10; i++) {
      std::string id = FindWindow(aName, aShownOnly);
      if (!id.empty())
        return id;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
  }
  std::string WaitForShownWindow(const std::string& aName, int aSeconds = 60) const
  {
    return WaitForWindow(aName, aSeconds, true);
  }

  // Whether no window of that exact name is left within the time: a window
  // being taken down may still be there for a moment.
  bool WaitUntilGone(const std::string& aName, int aSeconds = 20) const
  {
    for (int i = 0; i < aSeconds * 10; i++) {
      if (FindWindow(aName).empty())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // The exit status, -1 when the program did not end within the time.
  int WaitForExit(int aSeconds = 20)
  {
    for (int i = 0; i < aSeconds * 10 && !Reaped(); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return TheExited ? TheStatus : -1;
  }

  // What became of the program, for the message of a window that did not
  // come: still running, or how it ended.
  std::string State()
  {
    if (!Reaped())
      return "the program is still running";
    if (TheSignal != 0)
      return std::string("the program was ended by ") + strsignal(TheSignal);
    return "the program ended with status " + std::to_string(TheStatus);
  }
  // State, then what the program printed.
  std::string Report() { return State() + "\n" + Out() + Err(); }

  void Signal(int aSignal) const { kill(ThePid, aSignal); }
  std::string Out() const { return TheDir.Read(".gui-out"); }
  std::string Err() const { return TheDir.Read(".gui-err"); }

private:
  // Whether the program has ended; its status or signal are kept then.
  bool Reaped()
  {
    int status = 0;
    if (!TheExited && waitpid(ThePid, &status, WNOHANG) == ThePid) {
      TheExited = true;
      TheStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      TheSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return TheExited;
  }

  const ZemtraDataDir& TheDir;
  pid_t ThePid = -1;
  bool TheExited = false;
  int TheStatus = -1;
  int TheSignal = 0;
};

// A window manager (openbox) on the test's display for as long as the
// object lives, as a person's session has one: it decorates, places,
// stacks and focuses the windows, and sends their close requests.
class ZemtraWindowManager
{
public:
  ZemtraWindowManager()
  {
    ThePid = fork();
    if (ThePid == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
        _exit(126);
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    // It runs once it names itself on the root window.
    for (int i = 0; i < 100 && !IsRunning(); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ~ZemtraWindowManager()
  {
    if (ThePid > 0) {
      kill(ThePid, SIGTERM);
      waitpid(ThePid, nullptr, 0);
    }
  }
  ZemtraWindowManager(const ZemtraWindowManager&) = delete;
  ZemtraWindowManager& operator=(const ZemtraWindowManager&) = delete;

  static bool IsRunning()
  {
    return ZemtraCommandLine("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
           std::string::npos;
  }

  // The windows of the display from the bottom to the top, as the window
  // manager stacks them.
  static std::vector<std::string> Stacking()
  {
    std::string line = ZemtraCommandLine("xprop -root _NET_CLIENT_LIST_STACKING");
    std::vector<std::string> ids;
    std::regex id("0x[0-9a-f]+");
    for (std::sregex_iterator i(line.begin(), line.end(), id), end; i != end; ++i)
      ids.push_back(std::to_string(std::stoul(i->str(), nullptr, 16)));
    return ids;
  }

  // Whether the upper window (decimal id, as xdotool gives it) is stacked
  // above the lower one.
  static bool IsAbove(const std::string& aUpper, const std::string& aLower)
  {
    std::vector<std::string> order = Stacking();
    auto upper = std::find(order.begin(), order.end(), aUpper), lower = std::find(order.begin(), order.end(), aLower);
    return upper != order.end() && lower != order.end() && upper > lower;
  }

private:
  pid_t ThePid = -1;
};

// A run of the program under a window manager, on a data directory of its
// own; the run starts when the test has prepared the directory.
struct ZemtraManagedSession {
  ZemtraWindowManager manager;
  ZemtraDataDir dir;
  std::optional<ZemtraGuiRun> run;

  ZemtraGuiRun& Run() { return *run; }
};

// An X server of the test's own (Xvfb on a free display number) that the
// test may take away under the program, as a session's end or a crash of
// the server does. While the object lives it is the display of the test and
// of everything the test starts; the display given before comes back after.
class ZemtraXServer
{
public:
  ZemtraXServer()
  {
    if (const char* display = getenv("DISPLAY"))
      TheDisplayBefore = display;
    int number[2];
    if (pipe(number) != 0)
      return;
    ThePid = fork();
    if (ThePid == 0) {
      close(number[0]);
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
        _exit(126);
      std::string fd = std::to_string(number[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(number[1]);
    // The number comes once the server takes connections; nothing comes
    // when it could not start.
    std::string display;
    char c;
    while (read(number[0], &c, 1) == 1 && c != '\n')
      display += c;
    close(number[0]);
    if (ThePid > 0 && !display.empty()) {
      setenv("DISPLAY", (":" + display).c_str(), 1);
      TheRunning = true;
    }
  }
  ~ZemtraXServer()
  {
    Kill(SIGTERM);
    if (TheDisplayBefore.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", TheDisplayBefore.c_str(), 1);
  }
  ZemtraXServer(const ZemtraXServer&) = delete;
  ZemtraXServer& operator=(const ZemtraXServer&) = delete;

  bool IsRunning() const { return TheRunning; }

  // Ends the server with the signal and waits until it is gone.
  void Kill(int aSignal)
  {
    if (ThePid > 0) {
      kill(ThePid, aSignal);
      waitpid(ThePid, nullptr, 0);
      ThePid = -1;
    }
    TheRunning = false;
  }

private:
  std::string TheDisplayBefore;
  pid_t ThePid = -1;
  bool TheRunning = false;
};

// Clicks at a place of the window, raised over the others, once it shows
// and the program has drawn it, and waits until the program has answered:
// a busy machine draws new windows late.
inline void ZemtraClickIn(const std::string& aWindow, int aX, int aY)
{
  for (int i = 0; i < 50; i++) {
    if (ZemtraCommandOutput("xwininfo -id " + aWindow + " 2>/dev/null").find("IsViewable") != std::string::npos)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(0, system(("xdotool windowraise " + aWindow).c_str()));
  ZemtraWaitIdle();
  EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + aWindow + " " + std::to_string(aX) + " " +
                       std::to_string(aY) + " click 1").c_str()));
  ZemtraWaitIdle();
}

// A screenshot of the window (or the whole screen for "root") in the build
// tree's screenshot folder; the path.
inline std::string ZemtraScreenshot(const std::string& aWindow, const std::string& aName)
{
  std::string dir = std::string(ZEMTRA_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  std::string path = dir + "/" + aName + ".png";
  std::string command = "import -window " + aWindow + " '" + path + "' 2>/dev/null";
  EXPECT_EQ(0, system(command.c_str()));
  return path;
}

// A screenshot of the window raised over the others, once the program has
// drawn it; the path.
inline std::string ZemtraRaisedScreenshot(const std::string& aWindow, const std::string& aName)
{
  EXPECT_EQ(0, system(("xdotool windowraise " + aWindow).c_str()));
  ZemtraWaitIdle();
  return ZemtraScreenshot(aWindow, aName);
}

// Types the text (UTF-8), in whatever locale the program runs. A character
// beyond ASCII is sent by a key of its own given for good (ZemtraGuiKeyFor):
// xdotool would bind it to a spare key only for the key's time, and a slow
// program (a sanitizer build on a busy machine) reads the key after.
inline void ZemtraTypeText(const std::string& aText)
{
  std::string ascii;
  auto typeAscii = [&ascii] {
    if (!ascii.empty()) {
      EXPECT_EQ(0, system(("xdotool type --delay 40 '" + ascii + "'").c_str()));
    }
    ascii.clear();
  };
  for (size_t i = 0; i < aText.size();) {
    unsigned char lead = aText[i];
    if (lead < 0x80) {
      ascii += aText[i++];
      continue;
    }
    typeAscii();
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    unsigned long code = lead & (0x3F >> more);
    for (int k = 1; k <= more && i + k < aText.size(); k++)
      code = (code << 6) | (static_cast<unsigned char>(aText[i + k]) & 0x3F);
    i += more + 1;
    unsigned int key = ZemtraGuiKeyFor(code);
    EXPECT_NE(0u, key) << "no key for U+" << std::hex << code;
    EXPECT_EQ(0, system(("xdotool key " + std::to_string(key)).c_str()));
  }
  typeAscii();
}

// Reads the file in through the import window's file box, which stays
// open for another file.
inline void ZemtraImportFile(const ZemtraGuiRun& aRun, const std::string& aImporter, const std::string& aFile)
{
  ZemtraClickIn(aImporter, 50, 45);
  std::string files = aRun.WaitForWindow("Zemtra import file");
  ASSERT_NE("", files);
  ZemtraClickIn(files, 220, 325);
  // The box's text is its directory: cleared on both sides of the cursor.
  ASSERT_EQ(0, system("xdotool key --repeat 200 BackSpace && xdotool key --repeat 200 Delete"));
  ZemtraTypeText(aFile);
  ZemtraScreenshot(files, "ImportFileDialog");
  ASSERT_EQ(0, system("xdotool key Return"));
}

// Opens what a double click on the place of the list opens: the window of
// that name, its id, or "" when it did not come. A busy machine may fill
// the list late, or wake xdotool between the clicks later than the
// toolkit's double-click time, which leaves two single clicks: the row is
// clicked again until the window comes.
inline std::string ZemtraDoubleClickOpens(const ZemtraGuiRun& aRun, const std::string& aList, int aX, int aY,
                                          const std::string& aWindow, bool aShownOnly = false)
{
  std::string opened;
  for (int attempt = 0; attempt < 3 && opened.empty(); attempt++) {
    ZemtraClickIn(aList, aX, aY);
    // The pointer is there after the first click: a second move there with
    // --sync would wait for a motion that never comes.
    EXPECT_EQ(0, system("xdotool click --repeat 2 --delay 80 1"));
    opened = aRun.WaitForWindow(aWindow, 30, aShownOnly);
  }
  return opened;
}

// Opens Time > Weeks from the main window; the list's id.
inline std::string ZemtraOpenWeekList(ZemtraGuiRun& aRun)
{
  std::string main = aRun.WaitForWindow("Zemtra");
  EXPECT_NE("", main) << aRun.Report();
  ZemtraClickIn(main, 60, 14);
  EXPECT_EQ(0, system("xdotool mousemove --sync 67 41 click 1"));
  return aRun.WaitForWindow("Zemtra weeks");
}

// Opens the week sheet of the list's first week with a double click; the
// sheet's id.
inline std::string ZemtraOpenFirstWeek(ZemtraGuiRun& aRun)
{
  std::string list = ZemtraOpenWeekList(aRun);
  EXPECT_NE("", list) << aRun.Report();
  return ZemtraDoubleClickOpens(aRun, list, 40, 80, "Zemtra week");
}

// Time > Weeks under a window manager, which places the windows where it
// likes: every place is taken in its window, which is found among the
// windows shown. The list's id, "" when it did not open.
inline std::string ZemtraOpenManagedWeekList(ZemtraGuiRun& aRun)
{
  std::string main = aRun.WaitForShownWindow("Zemtra");
  EXPECT_NE("", main) << aRun.Report();
  ZemtraClickIn(main, 60, 14);
  EXPECT_EQ(0, system(("xdotool mousemove --window " + main + " 67 41 click 1").c_str()));
  std::string list = aRun.WaitForShownWindow("Zemtra weeks");
  EXPECT_NE("", list) << aRun.Report();
  return list;
}

// The sheet of the list's first week under a window manager; "" when it did
// not open.
inline std::string ZemtraOpenManagedSheet(ZemtraGuiRun& aRun)
{
  std::string list = ZemtraOpenManagedWeekList(aRun);
  std::string sheet = ZemtraDoubleClickOpens(aRun, list, 40, 80, "Zemtra week", true);
  ZemtraWaitIdle();
  return sheet;
}

// The text that the text field at the place of the window shows: a triple
// click selects all of it, which is read back as the PRIMARY selection
// (nothing for an empty field, which selects nothing).
inline std::string ZemtraFieldText(const std::string& aWindow, int aX, int aY)
{
  EXPECT_EQ(0, system("'" ZEMTRA_SELECTION "' clear"));
  // Without --sync: the pointer may be there already, and a move there
  // would wait for a motion that never comes.
  EXPECT_EQ(0, system(("xdotool mousemove --window " + aWindow + " " + std::to_string(aX) + " " +
                       std::to_string(aY)).c_str()));
  ZemtraWaitIdle();
  EXPECT_EQ(0, system("xdotool click --repeat 3 --delay 80 1"));
  ZemtraWaitIdle();
  return ZemtraCommandOutput("'" ZEMTRA_SELECTION "'");
}

// The font the setup's resources give the windows.
inline const std::string ZemtraWindowsFont = "-*-helvetica-medium-r-normal--12-*-*-*-*-*-iso8859-1";

// A picture as a binary PPM file holds it: width, height and the RGB bytes
// of its rows; no bytes when the file is not one.
struct ZemtraPicture {
  int width = 0, height = 0;
  std::string pixels;
};

inline ZemtraPicture ZemtraReadPicture(const std::string& aPath)
{
  ZemtraPicture picture;
  std::ifstream in(aPath, std::ios::binary);
  std::string magic;
  int depth = 0;
  if (!(in >> magic >> picture.width >> picture.height >> depth) || magic != "P6" || depth != 255)
    return {};
  in.get();
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  if (!in.read(&picture.pixels[0], static_cast<std::streamsize>(picture.pixels.size())))
    return {};
  return picture;
}

// Whether the needle is somewhere in the picture pixel for pixel, or in its
// negative with aNegated. A row that differs is left at its first
// differing byte, so a search over a window takes milliseconds.
inline bool ZemtraPictureHolds(const ZemtraPicture& aPicture, const ZemtraPicture& aNeedle, bool aNegated)
{
  if (aNeedle.pixels.empty() || aNeedle.width > aPicture.width || aNeedle.height > aPicture.height)
    return false;
  const size_t row = static_cast<size_t>(aNeedle.width) * 3;
  const char flip = aNegated ? static_cast<char>(0xff) : 0;
  auto rowMatches = [&](int aX, int aY, int aLine) {
    const char* shown = &aPicture.pixels[(static_cast<size_t>(aY + aLine) * aPicture.width + aX) * 3];
    const char* wanted = &aNeedle.pixels[aLine * row];
    for (size_t i = 0; i < row; i++)
      if ((shown[i] ^ flip) != wanted[i])
        return false;
    return true;
  };
  for (int y = 0; y + aNeedle.height <= aPicture.height; y++)
    for (int x = 0; x + aNeedle.width <= aPicture.width; x++) {
      int line = 0;
      while (line < aNeedle.height && rowMatches(x, y, line))
        line++;
      if (line == aNeedle.height)
        return true;
    }
  return false;
}

// The text drawn by xmessage in the font, as a picture of its black pixels;
// no pixels when it was not drawn. A busy machine draws xmessage late: its
// picture is taken until it holds the text. xmessage passes by any window
// manager, which would frame it and move its text off the place the picture
// is taken from. Every X server of a test draws the same glyphs, so each
// text is drawn once for the test process.
inline ZemtraPicture ZemtraDrawnText(const ZemtraDataDir& aDir, const std::string& aText, const std::string& aFont)
{
  static std::map<std::string, ZemtraPicture> drawn;
  const std::string key = aFont + "\n" + aText;
  auto known = drawn.find(key);
  if (known != drawn.end())
    return known->second;
  std::string needle = aDir.File(".needle.ppm");
  std::string script =
    "{ xmessage -xrm '*overrideRedirect: true' -font '" + aFont + "' -fg black "
    "-geometry 400x40+0+900 -buttons '' '" + aText + "' & } && "
    "for i in $(seq 50); do sleep 0.2; "
    "import -window root -crop 370x30+24+906 png:- | convert - +repage -threshold 20% -trim +repage -depth 8 '" +
    needle + "'; "
    "[ \"$(convert '" + needle + "' -format '%[fx:minima]' info:)\" = 0 ] && break; done; kill $! && echo drawn";
  if (ZemtraCommandLine(script) != "drawn")
    return {};
  ZemtraPicture picture = ZemtraReadPicture(needle);
  if (!picture.pixels.empty())
    drawn[key] = picture;
  return picture;
}

// Whether the window shows the text in one line: the text, drawn by
// xmessage in the font the setup's resources give the windows (the same
// glyphs of the same X server), is looked for pixel for pixel in a picture
// of the window, both in black and white (black text on any background). A
// text in another font (the fixed one of text windows) names it. Selected
// text, drawn white on black, is looked for in the negative picture too
// when asked.
inline bool ZemtraShowsText(const ZemtraDataDir& aDir, const std::string& aWindow, const std::string& aText,
                            const std::string& aFont = ZemtraWindowsFont, bool aOrSelected = false)
{
  std::string window = aDir.File(".shown.ppm");
  if (system(("import -window " + aWindow + " ppm:- | convert - -threshold 20% -depth 8 '" + window + "'").c_str()) != 0)
    return false;
  ZemtraPicture shown = ZemtraReadPicture(window), wanted = ZemtraDrawnText(aDir, aText, aFont);
  return (aOrSelected && ZemtraPictureHolds(shown, wanted, true)) || ZemtraPictureHolds(shown, wanted, false);
}

// Whether the window shows the text within a few seconds: a busy machine
// redraws late.
inline bool ZemtraSoonShowsText(const ZemtraDataDir& aDir, const std::string& aWindow, const std::string& aText,
                                const std::string& aFont = ZemtraWindowsFont, bool aOrSelected = false)
{
  for (int i = 0; i < 50; i++) {
    if (ZemtraShowsText(aDir, aWindow, aText, aFont, aOrSelected))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Whether a text field of the window soon shows the text, plain or
// selected: a field its window gives the keyboard back selects its text.
inline bool ZemtraSoonShowsFieldText(const ZemtraDataDir& aDir, const std::string& aWindow, const std::string& aText)
{
  return ZemtraSoonShowsText(aDir, aWindow, aText, ZemtraWindowsFont, true);
}

// A window inside a window as xwininfo shows it: size, place relative to
// its parent and on the screen.
struct ZemtraChild {
  int width, height, x, y, screenY;
};

// The shown scrollbars of the window between the heights (from its top):
// tall and narrow, or wide and low, a scrollbar being 10 to 30 pixels thick.
inline std::vector<ZemtraChild> ZemtraScrollbarsIn(const std::string& aWindow, bool aVertical, int aTop, int aBottom)
{
  std::vector<ZemtraChild> bars;
  std::istringstream tree(ZemtraCommandOutput("xwininfo -tree -id " + aWindow));
  std::regex line("(0x[0-9a-f]+) .*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s+\\+(-?\\d+)\\+(-?\\d+)");
  std::string top = ZemtraCommandOutput("xwininfo -id " + aWindow);
  int windowY = std::stoi(top.substr(top.find("Absolute upper-left Y:") + 22));
  for (std::string text; std::getline(tree, text);) {
    std::smatch m;
    if (!std::regex_search(text, m, line))
      continue;
    ZemtraChild c{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[7]) - windowY};
    int thin = aVertical ? c.width : c.height, longSide = aVertical ? c.height : c.width;
    if (thin < 10 || thin > 30 || longSide < 150 || c.screenY < aTop || c.screenY + c.height > aBottom)
      continue;
    if (ZemtraCommandOutput("xwininfo -id " + m[1].str()).find("IsViewable") != std::string::npos)
      bars.push_back(c);
  }
  return bars;
}

#endif
