// A one-way pipe into a shell command (printing PostScript, previews). The
// command's standard output is the program's.
#ifndef ORKPIPE_H
#define ORKPIPE_H

#include "OrkMonitor.h"

#include <sys/types.h>

class OrkDString;

class OrkPipe
{
public:
  OrkPipe();
  OrkPipe(const OrkPipe&) = delete;
  OrkPipe& operator=(const OrkPipe&) = delete;
  ~OrkPipe();

  // Starts command through /bin/sh with the pipe as its standard input.
  bool Open(const char* command);
  bool IsOpen() const;
  // False when the pipe is not open or the command stopped reading (a
  // command that has ended does not kill the program with SIGPIPE). The
  // pipe holds one page: a command that ends without reading fails any
  // longer text.
  bool Write(const OrkDString& text);
  bool Printf(const char* fmt, ...) ORK_PRINTF(2, 3);
  // Ends the command's input; does not wait for the command.
  void Close();
  // Ends the command's input and waits for it: true when it exited with
  // status 0. Where the program ignores child termination the status is
  // lost, and the answer is true.
  bool CloseAndWait();

private:
  // Closes the write end; answers the command's process id.
  pid_t EndInput();

  int TheWriteDescr;
  pid_t TheChild;
};

#endif
