// Whether the program talks with a person on its console (the command mode)
// or not (a web request, whose page owns standard output). The console
// helpers keep silent and diagnostics go to standard error while it does not.
#ifndef ORKINTERACTIVE_H
#define ORKINTERACTIVE_H

void OrkIofSetBatch();
void OrkIofSetInteractive();
bool OrkIofIsInteractive();

#endif
