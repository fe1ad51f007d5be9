// The transient object paired with one Motif widget: it owns the Xt widget,
// carries the widget's view and controllers, resolves callback names for it,
// turns translations into callback calls and offers the window operations
// that the tool manager and the views use. Concrete widget classes are made
// by type name ("WexWid" and the widget kind).
#ifndef WEXWIDCORE_H
#define WEXWIDCORE_H

#include "WexArrays.h"
#include "WexObject.h"
#include "WexWidgetGeo.h"
#include "WexWidgetResources.h"

#include "OrkDString.h"

#include <X11/Intrinsic.h>

class WexCBArgs;
class WexCBDescr;
class WexId;
class WexPointerCursor;
enum class WexUpdateCB;

// The cursor-font shape shown while a tool is busy.
const int WexWatchCursor = 150;

class WexWidCore : public WexObject
{
public:
  WexWidCore();
  ~WexWidCore() override;
  WEX_TYPE_NAMES(WexWidCore, WexObject)

  virtual void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources);
  virtual void InitiatePopup(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources);
  virtual void Destroy();
  virtual void SetQuerySensitiveCB(const WexCBDescr& aCallback);
  virtual void AddController(const OrkDString& aType);
  virtual void CreateView(const OrkDString& aType);
  virtual void GetView(WexHandle& aOut) const { aOut = TheView; }
  virtual int NumberOfControllers() const { return TheControllers.Size(); }
  virtual void GetController(int aIndex, WexHandle& aOut) const { aOut = TheControllers[aIndex]; }
  // The view gets the wrapper, the wrapper the view, then every controller
  // gets the wrapper.
  virtual void SetWrapper(WexHandle& aWrapper);
  virtual void SetUpdateAspects(const OrkDStringOrkTmpArray& aNames);
  // Button 3 opens the named popup menu.
  virtual void SetPopupMenu(const OrkDString& aMenu);
  virtual void UpdateView(const WexId& aAspect);
  virtual void SetSensitive(bool aSensitive);
  virtual void SetGeometry(const WexWidgetGeo& aGeo);
  virtual void GetGeometry(WexWidgetGeo& aOut);
  virtual void SetPointerCursor(int aShape);
  virtual void ResetPointerCursor();
  virtual void SetManagedTree(bool aManaged);
  virtual void Clear();
  virtual void Flush();
  virtual void Map();
  virtual void Realize() {}
  virtual void Unmap();
  virtual void Raise();
  virtual void Lower();
  virtual void Iconify();
  virtual void Popdown();
  virtual bool IsPopup() const { return false; }
  // Puts the widget's value into callback arguments.
  virtual void GetValue(WexCBArgs&) {}
  virtual void SetManaged(bool aManaged);

  // Creation helpers of the widget classes.
  void CreateWidget(WexWidgetResources& aResources, const OrkDString& aName, WidgetClass aClass,
                    WexHandle& aParent);
  void MakeWidget(WexWidgetResources& aResources, const OrkDString& aName, WidgetClass aClass,
                  Widget aParent);
  void CreatePopupShell(WexWidgetResources& aResources, const OrkDString& aName, WidgetClass aClass,
                        WexHandle& aParent);
  void MakePopupShell(WexWidgetResources& aResources, const OrkDString& aName, WidgetClass aClass,
                      Widget aParent);
  // For a widget that a subclass made itself: remember it and enter it
  // under the parent.
  void Initialize(const OrkDString& aName, WexHandle& aParent);
  void RememberWidget(const OrkDString& aName);
  // Binds an existing shell (the tool manager's application shell).
  void AttachWidget(Widget aShell);

  Widget GetWidget() const { return TheWidget; }
  // The widget its parent lays out: the widget itself, or the window it
  // scrolls in. Placement, size, management and form attachments go there.
  virtual Widget PlacedWidget() const { return TheWidget; }
  Window GetWindow();
  int GetScreen() const { return TheScreen; }
  Display* GetDisplay() const { return TheDisplay; }
  void GetName(OrkDString& aOut) const { aOut = TheName; }
  const OrkDString& Name() const { return TheName; }
  // This widget or the nearest ancestor whose widget is managed.
  bool FindManagedWidget(WexHandle& aOut);
  void SetResource(const char* aName, XtArgVal aValue);
  void GetResource(const char* aName, XtArgVal aValue);
  bool HasEditAccess() const { return TheEditAccess; }
  void SetEditAccess(bool aAccess) { TheEditAccess = aAccess; }
  // The controllers, the first controller's wrapper, then the parent
  // widgets; a clone owned by the caller, or null.
  WexCallback* LookupCallback(const OrkDString& aName);
  void SetTranslations(const OrkDStringOrkTmpArray& aTranslations, const OrkDStringOrkTmpArray& aCallbacks);
  // Every text of the window edited since it last handed its text over
  // hands it over first, as before a button's callback: a key or a click
  // on a field acts on what the field shows, never on the value before.
  void CallTransCallback(int aNumber, XEvent* aEvent);
  // A status in the arguments that is not OK is shown over this widget.
  void ShowStatus(WexCBArgs& aArgs);
  void GetLastController(WexHandle& aOut) const;

protected:
  Widget RequireWidget() const;
  // Copies the descriptor into the own one and resolves its name through
  // the widget's callback lookup (an empty name is not looked up).
  void TakeCallback(WexCBDescr& aOwn, const WexCBDescr& aGiven);
  // Hands an update callback of the description to the view; false when
  // there is no view or it takes no callback of the kind.
  bool PassUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback);
  void SetWidget(Widget aWidget) { TheWidget = aWidget; }

private:
  WexCallback* LookupHere(const OrkDString& aName);
  static void DestroyedCB(Widget aWidget, XtPointer aClient, XtPointer aCall);

  OrkDString ThePopupMenu;
  Widget TheWidget;
  Display* TheDisplay;
  Window TheWindow;
  int TheScreen;
  bool TheEditAccess;
  OrkDString TheName;
  WexHandleOrkTmpArray TheControllers;
  WexHandle TheView;
  WexCallbackPtrOrkTmpArray TheTransCallbacks;
  WexPointerCursor* TheCursor;
};

WEX_DECLARE_HANDLE(WexWidCore, WexHandle);

#endif
