// Signals and the idle timer of the graphical mode. The handlers only count
// and note: they write one byte into a pipe that the event loop watches, and
// the loop does the work (queue the exit, log the broken pipe).
#ifndef WEXSIGNALS_H
#define WEXSIGNALS_H

// Installs the handlers, the pipe watch and the 10-second idle timer.
void WexInitSignalHandlers();
void WexInterruptHandler(int aSignal);
void WexBrokenPipeHandler(int aSignal);
// X protocol errors are ignored: the program goes on.
void WexInstallXErrorHandler();
// Interrupts received so far (hang-up, interrupt and quit).
int WexInterruptCount();

#endif
