#include "WexSignals.h"

#include "WexMgrAction.h"
#include "WexMonitor.h"
#include "WexToolHost.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
const unsigned long IdleInterval = 10000;
const char InterruptNote = 'i';
const char BrokenPipeNote = 'p';
// The first twelve interrupts are handled; the thirteenth takes the default
// action, so that a program that does not react can still be stopped.
const int HandledInterrupts = 12;

volatile sig_atomic_t TheInterrupts = 0;
int TheNotePipe[2] = {-1, -1};

void Note(char aNote)
{
  if (TheNotePipe[1] >= 0) {
    ssize_t written = write(TheNotePipe[1], &aNote, 1);
    (void)written;
  }
}

void SetInterruptAction(void (*aHandler)(int))
{
  struct sigaction action = {};
  action.sa_handler = aHandler;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
    sigaction(signal, &action, nullptr);
}

// The end waits for no question: one that is open answers as its Cancel
// first.
void QueueExit()
{
  WexTools()->RequestEnd();
  WexMgrActionExitProgWexHandle exit;
  exit.Create();
  WexTools()->AddDelayedAction(exit);
}

// The loop's side of the pipe: each note is acted on here, outside the
// signal handler.
void ReadNotes(XtPointer, int* aSource, XtInputId*)
{
  char notes[64];
  ssize_t count = read(*aSource, notes, sizeof notes);
  for (ssize_t i = 0; i < count; i++) {
    if (notes[i] == InterruptNote) {
      WexTrace(16, "Received interupt.");
      if (WexTools())
        QueueExit();
    } else {
      WexError("Broken pipe...");
    }
  }
}

void IdleTimeoutCB(XtPointer, XtIntervalId*)
{
  WexTrace(16, "Timeout (idle) action started...");
  if (!WexTools() || !WexTools()->GetAppContext())
    return;
  WexMgrActionIdleWexHandle idle;
  idle.Create();
  WexTools()->AddDelayedAction(idle);
  XtAppAddTimeOut(WexTools()->GetAppContext(), IdleInterval, IdleTimeoutCB, nullptr);
}

int IgnoreXError(Display*, XErrorEvent*)
{
  return 0;
}

void (*TheShutDown)() = nullptr;

// Xlib ends the process when this returns, and every request on the
// connection is void by now: the tool manager hands the typed texts over
// from the widgets' own memory and shows what it must say in the log only.
// Without a screen to say it on, the reason (the display and the system's
// word for the broken connection) goes to the log and to standard error,
// where a desktop session keeps what its programs say.
int DisplayLost(Display* aDisplay)
{
  static bool ending = false;
  if (!ending) {
    ending = true;
    int failure = errno;
    const char* display = aDisplay ? DisplayString(aDisplay) : "";
    // A connection the server closed reads as its end, after which errno
    // holds what the last read left: nothing, EAGAIN or EPIPE.
    bool closed = failure == 0 || failure == EAGAIN || failure == EPIPE;
    const char* reason = closed ? "the X server closed the connection" : strerror(failure);
    if (WexTools())
      WexTools()->DisplayLost();
    WexError("Connection to the display lost. Display %s: %s.", display, reason);
    fprintf(stderr, "zemtra: connection to the display %s lost: %s.\n", display, reason);
    if (TheShutDown)
      TheShutDown();
  }
  exit(1);
}
} // namespace

void WexInterruptHandler(int)
{
  int before = TheInterrupts;
  TheInterrupts = before + 1;
  if (before + 1 >= HandledInterrupts)
    SetInterruptAction(SIG_DFL);
  if (!WexTools() || !WexTools()->GetAppContext())
    _exit(1);
  Note(InterruptNote);
}

void WexBrokenPipeHandler(int)
{
  Note(BrokenPipeNote);
}

int WexInterruptCount()
{
  return TheInterrupts;
}

void WexInitSignalHandlers()
{
  if (TheNotePipe[0] < 0 && pipe(TheNotePipe) == 0) {
    for (int end : TheNotePipe) {
      fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
      fcntl(end, F_SETFD, FD_CLOEXEC);
    }
  }
  SetInterruptAction(WexInterruptHandler);
  struct sigaction pipeAction = {};
  pipeAction.sa_handler = WexBrokenPipeHandler;
  sigemptyset(&pipeAction.sa_mask);
  sigaction(SIGPIPE, &pipeAction, nullptr);
  // Child termination keeps its default action, so that system() and
  // pclose() get the status of their child.
  if (WexTools() && WexTools()->GetAppContext()) {
    if (TheNotePipe[0] >= 0)
      XtAppAddInput(WexTools()->GetAppContext(), TheNotePipe[0], reinterpret_cast<XtPointer>(XtInputReadMask),
                    ReadNotes, nullptr);
    XtAppAddTimeOut(WexTools()->GetAppContext(), IdleInterval, IdleTimeoutCB, nullptr);
  }
  WexTrace(16, "Signal handling initiated.");
}

void WexInstallXErrorHandler(void (*aShutDown)())
{
  TheShutDown = aShutDown;
  XSetErrorHandler(IgnoreXError);
  XSetIOErrorHandler(DisplayLost);
}
