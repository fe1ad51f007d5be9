// A tool name that stands for a sequence of tools: opening it opens each
// listed tool, by name alone or on a new wrapper of a named class.
#ifndef WEXDESCRSTARTUP_H
#define WEXDESCRSTARTUP_H

#include "WexDescr.h"

class WexDescrStartup : public WexDescr
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  // "Startup" keys, each WexOpenTool("tool") or WexOpenToolOnWrp("class", "tool").
  bool ReadSource(QamLexStream& aStream) override;
  // Opens the tools in order; no widget is made.
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void SetWrapper(WexHandle&) override {}
  // False when a tool opened by name alone failed in the last run; the
  // flag is set back.
  bool FetchResult();

private:
  bool ReadEntry(QamLexStream& aStream);

  OrkDStringOrkPersArray TheToolNames;
  OrkDStringOrkPersArray TheWrpNames;
  bool TheRunFlag = true;
};

ORK_DECLARE_HANDLE(WexDescrStartup, WexDescrOrkHandle);

#endif
