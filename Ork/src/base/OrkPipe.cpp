#include "OrkPipe.h"

#include "OrkDString.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace {
[[noreturn]] void RunCommand(int input, const char* command)
{
  dup2(input, STDIN_FILENO);
  fcntl(STDIN_FILENO, F_SETFD, 0);
  // Ignored signals stay ignored across exec; the command gets the defaults.
  signal(SIGPIPE, SIG_DFL);
  signal(SIGCHLD, SIG_DFL);
  execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
  _exit(127);
}

// Holds SIGPIPE back while writing, so that a command that has ended shows
// as EPIPE instead of ending the program; a SIGPIPE that the write raised is
// taken off again before the old mask returns.
class BlockedSigPipe
{
public:
  BlockedSigPipe()
  {
    sigemptyset(&TheSigPipe);
    sigaddset(&TheSigPipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    TheWasPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &TheSigPipe, &TheOldMask);
  }
  ~BlockedSigPipe()
  {
    if (!TheWasPending) {
      struct timespec now = {0, 0};
      while (sigtimedwait(&TheSigPipe, nullptr, &now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &TheOldMask, nullptr);
  }

private:
  sigset_t TheSigPipe;
  sigset_t TheOldMask;
  bool TheWasPending;
};

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(int fd, const char* data, size_t length)
{
  BlockedSigPipe guard;
  while (length > 0) {
    ssize_t written = write(fd, data, length);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    data += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}
} // namespace

OrkPipe::OrkPipe() : TheWriteDescr(-1), TheChild(-1)
{
}

OrkPipe::~OrkPipe()
{
  Close();
}

bool OrkPipe::Open(const char* command)
{
  Close();
  int ends[2];
  // Close-on-exec keeps this pipe out of every other command the program starts.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    fputs("Error creating pipe...\n", stderr);
    return false;
  }
  // The smallest buffer the system allows: a command that ends without
  // reading then fails any write of more than a page, instead of the text
  // disappearing unread into the buffer.
  fcntl(ends[1], F_SETPIPE_SZ, 4096);
  // The child must not write out again what the parent's output still holds.
  fflush(stdout);
  pid_t child = fork();
  if (child == 0)
    RunCommand(ends[0], command);
  close(ends[0]);
  if (child < 0) {
    close(ends[1]);
    fputs("Error starting command...\n", stderr);
    return false;
  }
  TheWriteDescr = ends[1];
  TheChild = child;
  return true;
}

bool OrkPipe::IsOpen() const
{
  return TheWriteDescr >= 0;
}

bool OrkPipe::Write(const OrkDString& text)
{
  return IsOpen() && WriteAll(TheWriteDescr, text, static_cast<size_t>(text.Length()));
}

bool OrkPipe::Printf(const char* fmt, ...)
{
  if (!IsOpen())
    return false;
  OrkDString text;
  va_list args;
  va_start(args, fmt);
  bool written = Write(text.AppendVFormat(fmt, args));
  va_end(args);
  return written;
}

void OrkPipe::Close()
{
  // Collect the command when it has ended already; otherwise it runs on.
  if (IsOpen())
    waitpid(EndInput(), nullptr, WNOHANG);
}

bool OrkPipe::CloseAndWait()
{
  if (!IsOpen())
    return false;
  pid_t child = EndInput();
  int status = 0;
  pid_t done;
  while ((done = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (done < 0)
    return errno == ECHILD;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

pid_t OrkPipe::EndInput()
{
  close(TheWriteDescr);
  TheWriteDescr = -1;
  pid_t child = TheChild;
  TheChild = -1;
  return child;
}
