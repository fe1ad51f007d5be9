// The base of every widget description: geometry, background, border,
// callbacks, view and controller classes, translations, update aspects,
// popup menu, form constraints and group access, and the initialisation
// that wires a created widget to its view, controllers and wrapper.
#ifndef WEXDESCRCORE_H
#define WEXDESCRCORE_H

#include "WexCBDescr.h"
#include "WexConstraints.h"
#include "WexDescr.h"
#include "WexGAC.h"

#include <functional>

class WexWidgetGeo;
class WexWidgetResources;

class WexDescrCore : public WexDescr
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrCore();
  void Attributes(OrkSaveDevice& aDevice) override;

  // The core keys, then the constraint and group-access keys; stops on the
  // first key none of them knows, with false when no key was read.
  bool ReadSource(QamLexStream& aStream) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void CreatePopup(WexHandle& aParent, WexHandle& aOut) override;
  void SetWrapper(WexHandle& aWrapper) override { TheWrapper = aWrapper; }
  virtual bool InitWidget(WexHandle& aWidget);
  virtual void FillResources(WexWidgetResources& aResources);
  virtual void GetGeometry(WexWidgetGeo& aOut);

  // May the user see this widget? Computed once per loaded description.
  bool CheckAccess();
  // May the user edit through it?
  bool CheckEditAccess(WexHandle& aWidget);
  // Runs the wrapper callback: the wrapper it hands back becomes the
  // widget's own.
  void SetResources(WexHandle& aWidget);
  const WexConstraints& Constraints() const { return TheConstraints; }
  const WexGAC& GAC() const { return TheGAC; }

protected:
  void SetDefView(const char* aView) { TheView = aView; }
  void SetDefController(const char* aController) { TheDefController = aController; }
  // One key of the core; false when the current key is none of them.
  bool ReadCoreKey(QamLexStream& aStream);
  // The parent description when it is a widget description.
  bool GetParentDescr(OrkHandle& aOut);

  using KeyReader = std::function<bool(QamLexStream&)>;
  // The reading of the widget kinds: the base's reading, then one of the
  // kind's own keys, again until "}"; false at a key that neither knows.
  static bool ReadKindKeys(QamLexStream& aStream, const KeyReader& aBase, const KeyReader& aOwn);
  // The widget object of the type with its Motif widget under the parent
  // (as a popup when asked); out stays null when no Xt widget came of it.
  // The widget kinds need a parent: a tool rooted in one and opened on its
  // own is refused with an error, never a stop of the program.
  void CreateOwnWidget(const char* aWidgetType, WexHandle& aParent, WexHandle& aOut, bool aPopup = false);
  // The same without the check of the parent, which a shell may lack.
  void MakeWidget(const char* aWidgetType, bool aPopup, WexHandle& aParent, WexHandle& aOut);

private:
  void ReadTranslation(QamLexStream& aStream);
  // The cached answer of one question (bits: computed, granted).
  bool CachedAnswer(int aComputed, int aGranted, bool aAnswer);

  int TheXPos;
  int TheYPos;
  int TheHeight;
  int TheWidth;
  OrkDString TheBackground;
  int TheBorderWidth;
  WexCBDescr TheCBQueSensitive;
  WexCBDescr TheCBWrp;
  OrkDString TheView;
  OrkDString TheDefController;
  OrkDString ThePopupMenu;
  WexHandle TheWrapper;
  WexConstraints TheConstraints;
  WexGAC TheGAC;
  int TheAccessCache;
  OrkDStringOrkPersArray TheControllers;
  OrkDStringOrkPersArray TheUpdateAspects;
  OrkDStringOrkPersArray TheCBNames;
  OrkDStringOrkPersArray TheTransStrings;
};

ORK_DECLARE_HANDLE(WexDescrCore, WexDescrOrkHandle);

// A widget description with named child descriptions; creating it creates
// the children in two passes, so that leaf children's form constraints may
// name any sibling.
class WexDescrComposite : public WexDescrCore
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  // Core keys and nested descriptions, which become named children.
  bool ReadSource(QamLexStream& aStream) override;
  // Creates the children under the parent; the composite's own widget is
  // made by the concrete classes before.
  void Create(WexHandle& aParent, WexHandle& aOut) override;

protected:
  void CreateChildren(WexHandle& aParent);
};

ORK_DECLARE_HANDLE(WexDescrComposite, WexDescrCoreOrkHandle);

#endif
