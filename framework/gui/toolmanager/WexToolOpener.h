// Opens tools and popups from their stored descriptions: the description is
// read by name in a setup transaction, its access is checked, it builds the
// widget tree on the wrapper given, and the tool is listed with the manager.
// Tools on a model are found by the tool matches of the setup's matching
// library. Failures are shown as error statuses. Once the display is lost
// nothing opens.
#ifndef WEXTOOLOPENER_H
#define WEXTOOLOPENER_H

#include "WexArrays.h"
#include "WexDescr.h"

#include "OrkHandle.h"

class WexId;
class WexToolManager;

class WexToolOpener
{
public:
  explicit WexToolOpener(WexToolManager& aManager);
  WexToolOpener(const WexToolOpener&) = delete;
  WexToolOpener& operator=(const WexToolOpener&) = delete;

  // The wrapper is deleted when no tool opens on it.
  bool Open(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut);
  // Stored models get only the matches that name their own class, and
  // without a parent only top-level tools; transient models get every
  // match. True when a match was found.
  bool OpenMatched(OrkHandle* aModel, WexHandle* aTModel, WexHandle& aStatusWidget, WexHandle& aParent);
  // The first match among the legal tools; false when there is none or its
  // wrapper cannot be made.
  bool OpenLegal(OrkHandle& aModel, const OrkDStringOrkTmpArray& aLegalTools, WexHandle& aParent);
  void FindMatches(OrkHandle& aModel, WexHandle* aTModel, OrkHandleOrkTmpArray& aOut);
  bool IsToolOfType(const char* aName, const char* aClassName);
  // Without a parent the popup goes on the application shell.
  bool OpenPopup(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut);
  // The tool opened last; null when the last opening failed.
  WexHandle& LastTool() { return TheLastTool; }
  const WexHandle& LastTool() const { return TheLastTool; }

private:
  // Shows a status of severity 3 with one parameter.
  void ShowError(const WexId& aId, const char* aParameter, const char* aValue, WexHandle& aParent);
  void ShowAccessDenied(const WexDescrOrkHandle& aDescr, const char* aName, WexHandle& aParent);

  WexToolManager& TheManager;
  WexHandle TheLastTool;
};

#endif
