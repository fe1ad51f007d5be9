// The common frame of the dump actions, which write stored objects into a
// dump or export file: each holds the stream it writes to (not owned) and
// the selection of what to write, and writes one block per object of its
// type.
#ifndef TYKACTDUMP_H
#define TYKACTDUMP_H

#include "OrkAction.h"
#include "TykDumpSelection.h"

#include <vector>

class OrkAssocDescr;
class OrkAssociable;
class QamSaveStream;

class TykActDump : public OrkAction
{
public:
  ~TykActDump() override;
  // Without a stream: an error and false; an object of another type is
  // reported and skipped.
  bool Execute(OrkHandle& aObj) override;

  // Executes on each partner of the owner's association, in their order,
  // from the addresses the owner holds: the owner's tables stay as read,
  // and a table of thousands of links is not turned into a handle per link.
  void ExecuteOnPartners(const OrkAssociable& aOwner, const OrkAssocDescr& aDescr);

  void SetStream(QamSaveStream* aStream) { TheStream = aStream; }
  void SetFilter(const TykDumpSelection& aSelection) { TheSelection = aSelection; }

protected:
  // aClassName names the action in its messages; aType is what it writes.
  TykActDump(const char* aClassName, const char* aType);
  virtual void Write(OrkHandle& aObj) = 0;

  QamSaveStream* TheStream;
  TykDumpSelection TheSelection;

private:
  const char* TheClassName;
  const char* TheType;
  std::vector<long> ThePartners;
};

#endif
