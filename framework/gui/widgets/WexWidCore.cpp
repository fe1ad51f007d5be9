/*
 * Ties an object with its view, controllers and wrapper to one Xt widget. CreateWidget,
 * CreatePopupShell and Initialize register the shared translation action, hook the widget's
 * destruction and enter the object under its parent; AttachWidget only takes over a shell.
 * CreateView comes before AddController, which hands the controller the view present at that
 * moment, and callbacks are resolved after both, because LookupCallback searches the controllers,
 * then the wrapper, then the parent widgets. An event travels from Xt through TransAction to
 * CallTransCallback, which calls the resolved callback and shows a status that is not OK.
 */
#include "WexWidCore.h"

#include "WexCBArgs.h"
#include "WexCBDescr.h"
#include "WexCallback.h"
#include "WexCntrBase.h"
#include "WexCursorPos.h"
#include "WexId.h"
#include "WexMonitor.h"
#include "WexPointerCursor.h"
#include "WexProvider.h"
#include "WexSetupManager.h"
#include "WexStatus.h"
#include "WexToolHost.h"
#include "WexViewBase.h"
#include "WexWidComposite.h"
#include "WexWidXmText.h"
#include "WexWrpBase.h"

#include "OrkAssert.h"

#include <cstdio>
#include <string>
#include <unordered_map>

namespace {
// The name is written into translation texts by SetTranslations and registered with Xt by
// AddTransActionOnce; both must use the same one.
const char* const TransActionName = "WexWidCore_TransAction";

// The objects whose widgets hold translations, by widget. A translation
// names only its callback's number, so that widgets with the same
// translations share one parsed table: Xt keeps every table it merged into
// a widget's translations in its conversion cache, and a table per widget
// made that cache, and each widget creation's walk through it, grow with
// every window opened.
std::unordered_map<Widget, WexWidCore*>& TransObjects()
{
  static std::unordered_map<Widget, WexWidCore*> objects;
  return objects;
}

// The parsed translations by their text, kept for the process.
XtTranslations ParsedTranslations(const OrkDString& aText)
{
  static std::unordered_map<std::string, XtTranslations> parsed;
  auto at = parsed.find(static_cast<const char*>(aText));
  if (at != parsed.end())
    return at->second;
  XtTranslations table = XtParseTranslationTable(aText);
  // A text that fails to parse is not kept, so it is parsed again when it next comes up.
  if (table)
    parsed.emplace(static_cast<const char*>(aText), table);
  return table;
}

// Erases the entry only if it still belongs to this object: another object bound to the same
// widget may have replaced it in SetTranslations, and its translations must go on working.
void ForgetTransObject(Widget aWidget, const WexWidCore* aObject)
{
  auto at = TransObjects().find(aWidget);
  if (at != TransObjects().end() && at->second == aObject)
    TransObjects().erase(at);
}

// The one Xt action behind all these translations. Xt passes the text in the parentheses as
// parameter, so "WexWidCore_TransAction(3)" arrives as "3" and calls callback number 3 of the
// object entered for the widget.
void TransAction(Widget aWidget, XEvent* aEvent, String* aParams, Cardinal* aNumb)
{
  OrkAssertText(*aNumb == 1, "*Numb == 1");
  auto at = TransObjects().find(aWidget);
  // The object may have let go of the widget while Xt still delivers events to it; such an event
  // is dropped.
  if (at == TransObjects().end())
    return;
  int number = -1;
  sscanf(aParams[0], "%d", &number);
  at->second->CallTransCallback(number, aEvent);
}

void AddTransActionOnce()
{
  static bool added = false;
  // Without a tool host or application context nothing is marked as done, so the next widget made
  // tries again.
  if (added || !WexTools() || !WexTools()->GetAppContext())
    return;
  XtActionsRec action = {const_cast<char*>(TransActionName), TransAction};
  XtAppAddActions(WexTools()->GetAppContext(), &action, 1);
  added = true;
}
} // namespace

WexWidCore::WexWidCore()
  : TheWidget(nullptr), TheDisplay(nullptr), TheWindow(0), TheScreen(-1), TheEditAccess(true),
    TheCursor(nullptr)
{
}

// A widget that is still there goes with its object, so that no Xt callback
// or translation is left holding a pointer to a deleted object.
WexWidCore::~WexWidCore()
{
  delete TheCursor;
  // Both hooks are removed before the widget is destroyed: inside an event dispatch Xt puts off
  // the destroy callbacks until the dispatch ends, when DestroyedCB would write into a deleted
  // object.
  if (TheWidget) {
    ForgetTransObject(TheWidget, this);
    XtRemoveCallback(TheWidget, XtNdestroyCallback, DestroyedCB, this);
    XtDestroyWidget(TheWidget);
  }
  // The object owns the callbacks in this list. Entries may be null, which delete accepts.
  for (int i = 0; i < TheTransCallbacks.Size(); i++)
    delete TheTransCallbacks[i];
  for (int i = 0; i < TheControllers.Size(); i++)
    TheControllers[i].Delete();
  TheView.Delete();
}

// Xt calls this when the widget goes by another way than Destroy or the destructor, for instance
// with its parent. The object lives on without a widget, and RequireWidget then asserts.
void WexWidCore::DestroyedCB(Widget aWidget, XtPointer aClient, XtPointer)
{
  WexWidCore* self = static_cast<WexWidCore*>(aClient);
  ForgetTransObject(aWidget, self);
  self->TheWidget = nullptr;
  self->TheWindow = 0;
}

// Copies the description and resolves its name at once, so controllers must exist by now. An empty
// description is left without a lookup; a name nobody knows is reported by LookupCallback and sets
// a null callback.
void WexWidCore::TakeCallback(WexCBDescr& aOwn, const WexCBDescr& aGiven)
{
  aOwn.Copy(aGiven);
  if (!aOwn.IsEmpty())
    aOwn.SetCallback(LookupCallback(aOwn.GetName()));
}

Widget WexWidCore::RequireWidget() const
{
  OrkAssertText(TheWidget != nullptr, "TheWidget");
  return TheWidget;
}

void WexWidCore::Initiate(const OrkDString& aName, WexHandle&, WexWidgetResources&)
{
  WexError("Initiate for %s not implemented.", static_cast<const char*>(aName));
}

void WexWidCore::InitiatePopup(const OrkDString& aName, WexHandle&, WexWidgetResources&)
{
  WexError("Initiate popup for %s not implemented.", static_cast<const char*>(aName));
}

// Destroys the Xt widget but keeps the object, its view and its controllers. A second call does
// nothing.
void WexWidCore::Destroy()
{
  if (!TheWidget)
    return;
  Widget widget = TheWidget;
  ForgetTransObject(widget, this);
  XtRemoveCallback(widget, XtNdestroyCallback, DestroyedCB, this);
  // Cleared before XtDestroyWidget, so that code run by the destruction already finds this object
  // without a widget.
  TheWidget = nullptr;
  TheWindow = 0;
  XtDestroyWidget(widget);
}

void WexWidCore::SetQuerySensitiveCB(const WexCBDescr& aCallback)
{
  WexViewBaseWexHandle view = TheView;
  if (!view.IsNull())
    view->SetQuerySensitiveCB(aCallback);
}

// False when there is no view or when the view does not take this kind of callback.
bool WexWidCore::PassUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  WexViewBaseWexHandle view = TheView;
  return !view.IsNull() && view->TakeUpdateCB(aKind, aCallback);
}

// Adds a controller at the end of the widget's chain. With A and then B added, B's parent is A,
// and A's parent is the last controller of the parent widget, if there is one. An unknown type is
// reported and replaced by "WexCntr"; an empty type gets the same default without a report.
void WexWidCore::AddController(const OrkDString& aType)
{
  OrkDString type = aType;
  if (!WexObjProvider_Exists(type)) {
    if (!type.IsEmpty())
      WexError("Controller '%s' for widget %s(%s) not found.", static_cast<const char*>(type),
               static_cast<const char*>(TheName), "WexObject");
    type = "WexCntr";
  }
  WexCntrBaseWexHandle controller;
  controller.Create(type);
  WexHandle parent;
  // Read before the new controller is appended, or the controller would become its own parent.
  GetLastController(parent);
  if (parent.IsNull() && HasParent()) {
    WexWidCoreWexHandle parentWidget;
    // The handle first receives the parent widget and is then released, so that it holds either a
    // controller or nothing.
    parentWidget.AssignIfOfType(GetParent(parent));
    parent.Release();
    if (!parentWidget.IsNull())
      parentWidget->GetLastController(parent);
  }
  if (!parent.IsNull())
    controller->SetParent(parent);
  controller->SetView(TheView);
  TheControllers.Append(controller);
  WexViewBaseWexHandle view = TheView;
  if (!view.IsNull())
    view->SetController(controller);
}

// Makes the view and links it below the parent widget's view, so parents need their views before
// their children get one. A type that cannot be made, or that is no view, is replaced by
// "WexView", with a report unless the type was empty.
void WexWidCore::CreateView(const OrkDString& aType)
{
  WexHandle made;
  if (WexSetupMgr)
    WexSetupMgr->CreateObject(aType, made);
  WexViewBaseWexHandle view;
  view.AssignIfOfType(made);
  if (view.IsNull()) {
    if (!aType.IsEmpty())
      WexError("View '%s' for widget %s(%s) not found.", static_cast<const char*>(aType),
               static_cast<const char*>(TheName), "WexObject");
    // An object of a wrong type may have been made; it is not used and goes here.
    made.Delete();
    view.Create("WexView");
  }
  WexHandle parent;
  if (HasParent()) {
    WexWidCoreWexHandle parentWidget;
    parentWidget.AssignIfOfType(GetParent(parent));
    if (!parentWidget.IsNull()) {
      WexHandle parentView;
      parentWidget->GetView(parentView);
      OrkAssertText(!parentView.IsNull(), "!aParent->TheView.IsNull( )");
      view->SetParent(parentView);
    }
  }
  // Set before the view learns of its widget, so that a call back into this object already finds
  // the view.
  TheView = view;
  WexHandle self;
  view->SetWidget(This(self));
}

// Links wrapper and view in both directions and hands the wrapper to the controllers present now.
// AddController itself passes no wrapper on, so the controllers are added first.
void WexWidCore::SetWrapper(WexHandle& aWrapper)
{
  WexViewBaseWexHandle view = TheView;
  if (!view.IsNull()) {
    view->SetWrapper(aWrapper);
    WexWrpBaseWexHandle wrapper = aWrapper;
    wrapper->SetView(TheView);
  }
  for (int i = 0; i < TheControllers.Size(); i++) {
    WexCntrBaseWexHandle controller = TheControllers[i];
    controller->SetWrapper(aWrapper);
  }
}

void WexWidCore::SetUpdateAspects(const OrkDStringOrkTmpArray& aNames)
{
  WexViewBaseWexHandle view = TheView;
  if (!view.IsNull())
    view->SetUpdateAspects(aNames);
}

// Lets the third mouse button call "WexActivatePopup". CallTransCallback passes the menu name only
// to callback number 0, so this must be the first call that adds translations to the object.
void WexWidCore::SetPopupMenu(const OrkDString& aMenu)
{
  OrkDStringOrkTmpArray translations, callbacks;
  translations.Append(OrkDString("<Btn3Down>:$$"));
  callbacks.Append(OrkDString("WexActivatePopup"));
  SetTranslations(translations, callbacks);
  ThePopupMenu = aMenu;
}

void WexWidCore::UpdateView(const WexId& aAspect)
{
  WexViewBaseWexHandle view = TheView;
  if (!view.IsNull())
    view->UpdateForAspect(aAspect);
}

void WexWidCore::SetSensitive(bool aSensitive)
{
  XtSetSensitive(RequireWidget(), aSensitive);
}

// Sets only the values above 0, so a 0 means "leave as it is" and cannot move a widget to the
// edge. All values go in one XtSetValues call, which lets Xt handle them as one change.
void WexWidCore::SetGeometry(const WexWidgetGeo& aGeo)
{
  WexWidgetResources resources;
  if (aGeo.X() > 0)
    resources.Add(XtNx, static_cast<Position>(aGeo.X()));
  if (aGeo.Y() > 0)
    resources.Add(XtNy, static_cast<Position>(aGeo.Y()));
  if (aGeo.Height() > 0)
    resources.Add(XtNheight, static_cast<Dimension>(aGeo.Height()));
  if (aGeo.Width() > 0)
    resources.Add(XtNwidth, static_cast<Dimension>(aGeo.Width()));
  RequireWidget();
  if (resources.Count() > 0)
    XtSetValues(PlacedWidget(), resources.Args(), resources.Count());
}

void WexWidCore::GetGeometry(WexWidgetGeo& aOut)
{
  // XtGetValues writes through these addresses in the resource's own size, so the types must be
  // exactly Position and Dimension; an int would be filled only in part.
  Position x = 0, y = 0;
  Dimension height = 0, width = 0;
  Arg args[4];
  XtSetArg(args[0], XtNx, &x);
  XtSetArg(args[1], XtNy, &y);
  XtSetArg(args[2], XtNheight, &height);
  XtSetArg(args[3], XtNwidth, &width);
  RequireWidget();
  XtGetValues(PlacedWidget(), args, 4);
  aOut.SetPos(x, y);
  aOut.SetSize(height, width);
}

// A widget without a window yet (not realized) gets no cursor; the next
// call tries again.
void WexWidCore::SetPointerCursor(int aShape)
{
  // Made at the first use and kept, so a widget whose pointer never changes costs no cursor
  // object.
  if (!TheCursor)
    TheCursor = new WexPointerCursor(TheDisplay);
  TheCursor->Set(GetWindow(), aShape);
}

void WexWidCore::ResetPointerCursor()
{
  if (TheCursor)
    TheCursor->Reset(GetWindow());
}

// Manages or unmanages this widget first and then its children, down the whole tree. SetManaged
// requires a widget, so each widget object in the tree must still have one.
void WexWidCore::SetManagedTree(bool aManaged)
{
  SetManaged(aManaged);
  for (int i = 0; i < NumberOfChildren(); i++) {
    WexWidCoreWexHandle child;
    child.AssignIfOfType(GetChild(i, child));
    if (!child.IsNull())
      child->SetManagedTree(aManaged);
  }
}

// Works on the window noted last, without asking Xt again, so the widget must have been realized
// and its window noted before.
void WexWidCore::Clear()
{
  OrkAssertText(TheDisplay && TheWindow, "TheDisplay && TheWindow");
  XClearWindow(TheDisplay, TheWindow);
}

void WexWidCore::Flush()
{
  if (TheDisplay)
    XFlush(TheDisplay);
}

// Does nothing for a widget not yet realized, as it has no window. GetWindow also refreshes
// TheWindow, which the X call then uses; Raise, Lower and Iconify work the same way.
void WexWidCore::Map()
{
  RequireWidget();
  if (GetWindow())
    XMapWindow(TheDisplay, TheWindow);
}

// A widget already destroyed (a tool closed twice) has nothing to unmap.
void WexWidCore::Unmap()
{
  if (TheWidget && GetWindow())
    XUnmapWindow(TheDisplay, TheWindow);
}

void WexWidCore::Raise()
{
  RequireWidget();
  if (GetWindow())
    XRaiseWindow(TheDisplay, TheWindow);
}

void WexWidCore::Lower()
{
  RequireWidget();
  if (GetWindow())
    XLowerWindow(TheDisplay, TheWindow);
}

void WexWidCore::Iconify()
{
  RequireWidget();
  if (GetWindow())
    XIconifyWindow(TheDisplay, TheWindow, TheScreen);
}

void WexWidCore::Popdown()
{
  // XtPopdown accepts only a shell, so other widgets are turned away with a report.
  if (!IsPopup()) {
    WexError("Cannot popdown a widget which is not a popup.");
    return;
  }
  XtPopdown(RequireWidget());
}

void WexWidCore::SetManaged(bool aManaged)
{
  RequireWidget();
  // Managing goes to PlacedWidget(), the same widget SetGeometry and GetGeometry work on.
  if (aManaged)
    XtManageChild(PlacedWidget());
  else
    XtUnmanageChild(PlacedWidget());
}

void WexWidCore::CreateWidget(WexWidgetResources& aResources, const OrkDString& aName, WidgetClass aClass,
                              WexHandle& aParent)
{
  WexWidCoreWexHandle parent = aParent;
  MakeWidget(aResources, aName, aClass, parent->GetWidget());
  // The object joins its parent only when a widget was really made or found.
  if (TheWidget) {
    WexHandle self;
    parent->AddChild(This(self));
  }
}

// Motif makes some children itself (a dialog box's buttons): a description
// child of that name binds to the existing widget instead of making another.
void WexWidCore::MakeWidget(WexWidgetResources& aResources, const OrkDString& aName, WidgetClass aClass,
                            Widget aParent)
{
  AddTransActionOnce();
  Widget existing = XtNameToWidget(aParent, aName);
  // The found widget must be a direct child, because a name with dots or an asterisk can lead
  // XtNameToWidget deeper into the tree.
  if (existing && XtParent(existing) == aParent) {
    SetWidget(existing);
    // An adopted widget needs the hook too: when its dialog goes, this object must not keep a
    // dangling pointer.
    XtAddCallback(existing, XtNdestroyCallback, DestroyedCB, this);
    return;
  }
  SetWidget(XtCreateWidget(aName, aClass, aParent, aResources.Args(), aResources.Count()));
  RememberWidget(aName);
}

void WexWidCore::CreatePopupShell(WexWidgetResources& aResources, const OrkDString& aName,
                                  WidgetClass aClass, WexHandle& aParent)
{
  OrkAssertText(!aParent.IsNull(), "!Parent.IsNull( )");
  WexWidCoreWexHandle parent = aParent;
  MakePopupShell(aResources, aName, aClass, parent->GetWidget());
  if (TheWidget) {
    WexHandle self;
    parent->AddChild(This(self));
  }
}

// Unlike MakeWidget, this does not adopt an existing widget of the name: a popup left from an
// earlier opening is destroyed and a new shell is made with the given resources.
void WexWidCore::MakePopupShell(WexWidgetResources& aResources, const OrkDString& aName, WidgetClass aClass,
                                Widget aParent)
{
  AddTransActionOnce();
  Widget existing = XtNameToWidget(aParent, aName);
  if (existing && XtParent(existing) == aParent)
    XtDestroyWidget(existing);
  SetWidget(XtCreatePopupShell(aName, aClass, aParent, aResources.Args(), aResources.Count()));
  RememberWidget(aName);
}

// For a widget that was created elsewhere and already set on this object. A null parent is allowed
// and leaves the object without one.
void WexWidCore::Initialize(const OrkDString& aName, WexHandle& aParent)
{
  AddTransActionOnce();
  RequireWidget();
  RememberWidget(aName);
  if (!aParent.IsNull()) {
    WexHandle self;
    aParent->AddChild(This(self));
  }
}

// Notes the name even when no widget was made, so that later reports can tell which one failed.
void WexWidCore::RememberWidget(const OrkDString& aName)
{
  TheName = aName;
  if (!TheWidget)
    return;
  XtAddCallback(TheWidget, XtNdestroyCallback, DestroyedCB, this);
  // False for a gadget, which has no window of its own; XtDisplay and XtWindow may not be used on
  // it.
  if (XtIsWidget(TheWidget)) {
    TheDisplay = XtDisplay(TheWidget);
    // Still 0 for a widget not realized; GetWindow asks again later.
    TheWindow = XtWindow(TheWidget);
    TheScreen = DefaultScreen(TheDisplay);
  }
}

// The object takes the shell over: its destructor destroys the shell if it is still there.
void WexWidCore::AttachWidget(Widget aShell)
{
  SetWidget(aShell);
  RememberWidget("WexTopLevel");
}

// Asks Xt each time, because the window comes into being only when the widget is realized.
Window WexWidCore::GetWindow()
{
  if (TheWidget && XtIsWidget(TheWidget))
    TheWindow = XtWindow(TheWidget);
  return TheWindow;
}

// Climbs from this widget to the nearest one that is managed and returns it. When none is found up
// to the root, the result is false and the output handle empty.
bool WexWidCore::FindManagedWidget(WexHandle& aOut)
{
  aOut.Release();
  if (TheWidget && XtIsManaged(TheWidget)) {
    This(aOut);
    return true;
  }
  WexWidCoreWexHandle parent;
  WexHandle scratch;
  if (HasParent())
    parent.AssignIfOfType(GetParent(scratch));
  return !parent.IsNull() && parent->FindManagedWidget(aOut);
}

void WexWidCore::SetResource(const char* aName, XtArgVal aValue)
{
  Arg arg;
  XtSetArg(arg, const_cast<char*>(aName), aValue);
  XtSetValues(RequireWidget(), &arg, 1);
}

// The value is the address Xt writes to, and must point to a variable of the resource's exact
// type.
void WexWidCore::GetResource(const char* aName, XtArgVal aValue)
{
  Arg arg;
  XtSetArg(arg, const_cast<char*>(aName), aValue);
  XtGetValues(RequireWidget(), &arg, 1);
}

// Resolves a name from the inside out: this widget's controllers and wrapper, then the same at
// each parent widget. An empty name gives null without a report. A failed search is reported at
// each level on the way back, so a name unknown to a widget and its two ancestors gives three
// reports.
WexCallback* WexWidCore::LookupCallback(const OrkDString& aName)
{
  WexTrace(4, "Lookup callback %s in %s", static_cast<const char*>(aName), static_cast<const char*>(TheName));
  if (TheControllers.Size() == 0) {
    WexError("No controller created for %s.", static_cast<const char*>(TheName));
    return nullptr;
  }
  if (aName.IsEmpty())
    return nullptr;
  WexCallback* found = LookupHere(aName);
  if (found) {
    WexTrace(4, "Found callback %s in %s", static_cast<const char*>(aName), static_cast<const char*>(TheName));
    return found;
  }
  WexWidCoreWexHandle parent;
  WexHandle scratch;
  if (HasParent())
    parent.AssignIfOfType(GetParent(scratch));
  if (!parent.IsNull())
    found = parent->LookupCallback(aName);
  if (!found)
    WexError("Callback '%s' may not be resolved for Cntr %s...", static_cast<const char*>(aName),
             static_cast<const char*>(TheName));
  return found;
}

// The controllers are asked in the order they were added, and the first match wins, so an earlier
// controller hides a later one's callback of the same name.
WexCallback* WexWidCore::LookupHere(const OrkDString& aName)
{
  for (int i = 0; i < TheControllers.Size(); i++) {
    if (TheControllers[i].IsNull())
      continue;
    if (WexCallback* found = TheControllers[i]->FindCallback(aName))
      return found;
  }
  // The caller has checked that there is at least one controller. The wrapper is taken from the
  // first one.
  WexCntrBaseWexHandle first = TheControllers[0];
  WexWrpBaseWexHandle wrapper;
  if (!first.IsNull())
    first->GetWrapper(wrapper);
  return wrapper.IsNull() ? nullptr : wrapper->FindCallback(aName);
}

// Pairs each translation with the callback name at the same index. As the first on a widget,
// "<Btn3Down>:$$" becomes "<Btn3Down>:WexWidCore_TransAction(0)". Numbers go on over several
// calls, so earlier translations keep their callbacks.
void WexWidCore::SetTranslations(const OrkDStringOrkTmpArray& aTranslations,
                                 const OrkDStringOrkTmpArray& aCallbacks)
{
  OrkAssertText(aTranslations.Size() == aCallbacks.Size(), "TransStrings.Size( ) == CBNames.Size( )");
  for (int i = 0; i < aTranslations.Size(); i++) {
    WexCallback* callback = aCallbacks[i].IsEmpty() ? nullptr : LookupCallback(aCallbacks[i]);
    int number = TheTransCallbacks.Size();
    // Appended even when null, so that the number written into the text is the callback's index in
    // the list.
    TheTransCallbacks.Append(callback);
    OrkDString action;
    action.Format("%s(%d)", TransActionName, number);
    OrkDString translation = aTranslations[i];
    // Only one "$$" is allowed in a translation; one with more is reported and skipped, but its
    // number stays taken.
    if (translation.Replace("$$", action) > 1) {
      WexError("Syntax error in translation %s", static_cast<const char*>(aTranslations[i]));
      continue;
    }
    if (XtTranslations parsed = ParsedTranslations(translation)) {
      // Entered before Xt gets the table, so that the action finds the object from the first event
      // on.
      TransObjects()[RequireWidget()] = this;
      XtOverrideTranslations(RequireWidget(), parsed);
    }
  }
}

void WexWidCore::CallTransCallback(int aNumber, XEvent* aEvent)
{
  WexCallback* callback = TheTransCallbacks[aNumber];
  // The name was empty or not resolved; the event is then ignored.
  if (!callback)
    return;
  WexDeliverEditedTexts(*this);
  WexCBArgs args;
  // Reading xbutton is right for motion events too, as both X structures place these coordinates
  // alike. For other events, such as a key press, no position is set.
  if (aEvent && (aEvent->type == ButtonPress || aEvent->type == ButtonRelease || aEvent->type == MotionNotify)) {
    WexCursorPos pos;
    pos.SetLocal(aEvent->xbutton.x, aEvent->xbutton.y);
    pos.SetRoot(aEvent->xbutton.x_root, aEvent->xbutton.y_root);
    args.SetCursorPos(pos);
  }
  WexHandle self;
  args.SetValue(This(self));
  args.SetEvent(aEvent);
  // Number 0 is the entry SetPopupMenu makes; its callback learns from this argument which menu to
  // open.
  if (aNumber == 0 && !ThePopupMenu.IsEmpty())
    args.SetArgs(0, ThePopupMenu);
  GetValue(args);
  callback->Call(args);
  // A refusal reaches the user as after a button's press.
  ShowStatus(args);
}

// Shows only a status that exists and is not OK, in a dialog over this widget. Without a tool host
// nothing is shown.
void WexWidCore::ShowStatus(WexCBArgs& aArgs)
{
  WexStatusWexHandle status;
  WexHandle held;
  aArgs.GetStatus(held);
  status.AssignIfOfType(held);
  if (status.IsNull() || status->IsOk() || !WexTools())
    return;
  WexHandle self;
  WexWidCoreWexHandle parent = This(self);
  WexTools()->ShowStatus(status, parent);
}

void WexWidCore::GetLastController(WexHandle& aOut) const
{
  // Emptied first, so a widget without controllers gives a null handle; AddController relies on
  // this to turn to the parent widget.
  aOut.Release();
  if (TheControllers.Size() > 0)
    aOut = TheControllers[TheControllers.Size() - 1];
}
