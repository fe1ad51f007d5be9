// An entry of a block written at once (see QamSaveStream::AddBlock): its
// value as text, in quotes or not.
#ifndef QAMENTRY_H
#define QAMENTRY_H

#include <string_view>

struct QamEntry
{
  std::string_view TheName;
  std::string_view TheValue;
  bool TheQuoted;
};

#endif
