// The tools (top-level windows and popups) the tool manager has open, each
// listed once, and the busy pointer shown on their shells while the program
// works.
#ifndef WEXTOOLLIST_H
#define WEXTOOLLIST_H

#include "WexArrays.h"

#include <unordered_map>

class WexToolList
{
public:
  WexToolList() : TheUseBusyCursor(true) {}

  // A tool listed already, or null, is not listed again.
  void Add(WexHandle& aTool);
  // A tool that is not listed is reported as an error.
  void Remove(WexHandle& aTool);
  int NumberOfActive() const;
  // The entries held, tools gone included.
  int Size() const { return TheTools.Size(); }
  const WexHandleOrkTmpArray& All() const { return TheTools; }
  // Every tool hands over the texts edited in it (WexDeliverEditedTexts).
  void DeliverEditedTexts();
  // Drops the entries of deleted tools (their handles are null): the inner
  // tools of a closed window, such as the rows of a sheet, go with it.
  void ForgetDeleted();
  // Deletes every tool and empties the list.
  void DeleteAll();

  void SetUseBusyCursor(bool aUse) { TheUseBusyCursor = aUse; }
  bool UsesBusyCursor() const { return TheUseBusyCursor; }
  void SetBusyCursor(bool aOn);

private:
  // The tool's place in the list, -1 when it is not listed.
  int Find(const WexHandle& aTool) const;

  WexHandleOrkTmpArray TheTools;
  // Each listed tool's place, so that listing the thousandth tool of a
  // window costs what listing the first did. A deleted tool's entry stays
  // until the deleted entries are dropped: Find checks the place.
  std::unordered_map<const WexObject*, int> ThePlaces;
  bool TheUseBusyCursor;
};

#endif
