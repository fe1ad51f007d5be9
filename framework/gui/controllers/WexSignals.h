// Signals and the idle timer of the graphical mode. The handlers only count
// and note: they write one byte into a pipe that the event loop watches, and
// the loop does the work (queue the exit, log the broken pipe). A hang-up,
// an interrupt, a quit and a termination (a logout's or a shutdown's) all end
// the program in order, storing what is typed.
#ifndef WEXSIGNALS_H
#define WEXSIGNALS_H

// Installs the handlers, the pipe watch and the 10-second idle timer.
void WexInitSignalHandlers();
void WexInterruptHandler(int aSignal);
void WexBrokenPipeHandler(int aSignal);
// X protocol errors are ignored: the program goes on. A lost connection to
// the display (the X server gone, the window killed) cannot be survived:
// the texts typed and not yet handed over are stored without a word to the
// display, aShutDown closes the databases as a normal end does, and the
// program ends with status 1.
void WexInstallXErrorHandler(void (*aShutDown)());
// Interrupts received so far (hang-up, interrupt, quit and termination).
int WexInterruptCount();

#endif
