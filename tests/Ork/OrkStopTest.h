// Death tests of the fatal stops. The monitor's stops report through the
// error channel, which is standard output in interactive mode; the child is
// switched to batch mode so that the report lands on standard error, where
// the death test reads it.
#ifndef ORKSTOPTEST_H
#define ORKSTOPTEST_H

#include "OrkIof.h"

#include <gtest/gtest.h>

#define EXPECT_STOP(statement, regex) \
  EXPECT_DEATH(                       \
    {                                 \
      OrkIofSetBatch();               \
      statement;                      \
    },                                \
    regex)

#endif
