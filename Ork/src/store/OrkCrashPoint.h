// Named points inside the commit, the rollback and the block writes of the
// database files. Normally nothing happens there; the crash tests install a
// hook that ends the process at a chosen point, to prove that every point
// leaves a file that the next open brings back to the last commit.
#ifndef ORKCRASHPOINT_H
#define ORKCRASHPOINT_H

typedef void (*OrkCrashHook)(const char* aPoint);

void OrkSetCrashHook(OrkCrashHook aHook);
void OrkCrashPoint(const char* aPoint);

#endif
