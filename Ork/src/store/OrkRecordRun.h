// A run of a record's bytes, by its place in the record.
#ifndef ORKRECORDRUN_H
#define ORKRECORDRUN_H

struct OrkRecordRun
{
  long At;
  long Length;
};

#endif
