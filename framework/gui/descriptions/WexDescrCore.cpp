/*
 * Reads, stores and applies the settings common to widget descriptions, and manages the named
 * children of composite ones. A description is filled from source or from the save device;
 * creation then turns its geometry and colours into resources for a new widget, and InitWidget
 * later attaches view, controllers, wrapper, constraints and translations. For composites
 * CreateChildren runs these two phases over the children, after asking CheckAccess whether a child
 * may appear at all. Access answers come from the description's own group access or, where that is
 * default, from its parent, and are cached in bits on the description.
 */
#include "WexDescrCore.h"

#include "WexAssocDefs.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexSetupManager.h"
#include "WexTokenDefs.h"
#include "WexToolHost.h"
#include "WexView.h"
#include "WexWidCore.h"
#include "WexWidgetGeo.h"
#include "WexWidgetResources.h"
#include "WexWrp.h"

#include "OrkSaveDevice.h"
#include "QamLexStream.h"

#include <memory>

ORK_PERSISTENT_NAMES(WexDescrCore, WexDescr)
ORK_PERSISTENT_NAMES(WexDescrComposite, WexDescrCore)

namespace {
const short CoreVersion = 1;
// A computed bit tells whether the matching granted bit means anything. Access granted is 1 + 4 =
// 5, access computed but denied is 1, and 0 means that nothing has been asked yet.
enum AccessBits { AccessComputed = 1, EditComputed = 2, AccessGranted = 4, EditGranted = 8 };

OrkDStringOrkTmpArray ToTmp(const OrkDStringOrkPersArray& aList)
{
  OrkDStringOrkTmpArray out;
  for (int i = 0; i < aList.Size(); i++)
    out.Append(aList[i]);
  return out;
}

// False at a nested description, at the closing token, at an item that is no token and after a
// stream error, so loops built on it end in all four cases.
bool AtBodyItem(QamLexStream& aStream)
{
  return aStream.IsOk() && aStream.IsToken() && !WexIsTokenOf(aStream, TokIndWid) &&
         !WexIsTokenOf(aStream, TokEnd);
}
} // namespace

WexDescrCore::WexDescrCore()
  : TheXPos(0), TheYPos(0), TheHeight(0), TheWidth(0), TheBorderWidth(0), TheAccessCache(0)
{
}

void WexDescrCore::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrCore");
  WexDescr::Attributes(aDevice);
  // Preset to the current version for saving; loading replaces it with the stored number. Data of
  // version 0 has no TheGAC, so the attribute must not be requested for it. A new attribute needs
  // a higher CoreVersion and a test of the same kind.
  short version = CoreVersion;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheXPos", TheXPos);
  aDevice.Attribute("TheYPos", TheYPos);
  aDevice.Attribute("TheHeight", TheHeight);
  aDevice.Attribute("TheWidth", TheWidth);
  aDevice.Attribute("TheBackground", TheBackground);
  aDevice.Attribute("TheBorderWidth", TheBorderWidth);
  aDevice.Attribute("TheCBQueSensitive", TheCBQueSensitive);
  aDevice.Attribute("TheCBWrp", TheCBWrp);
  aDevice.Attribute("TheView", TheView);
  aDevice.Attribute("TheDefController", TheDefController);
  aDevice.Attribute("ThePopupMenu", ThePopupMenu);
  aDevice.Attribute("TheConstraints", TheConstraints);
  if (version >= 1)
    aDevice.Attribute("TheGAC", TheGAC);
  aDevice.Attribute("TheControllers", TheControllers);
  aDevice.Attribute("TheUpdateAspects", TheUpdateAspects);
  aDevice.Attribute("TheCBNames", TheCBNames);
  aDevice.Attribute("TheTransStrings", TheTransStrings);
  if (version < CoreVersion)
    Update();
  aDevice.EndClass();
}

// True means that the key was recognised, not that its value was good; callers learn of a bad
// value from the stream. Keys unknown here are offered to the constraints first and then to the
// group access.
bool WexDescrCore::ReadCoreKey(QamLexStream& aStream)
{
  struct IntKey {
    const char* key;
    int* value;
  } ints[] = {{"x", &TheXPos},          {"y", &TheYPos},         {"height", &TheHeight},
              {"width", &TheWidth},     {"borderWidth", &TheBorderWidth}};
  for (IntKey& key : ints) {
    if (IsKey(aStream, key.key)) {
      ReadInt(aStream, *key.value);
      return true;
    }
  }
  OrkDString text;
  if (IsKey(aStream, "background"))
    ReadString(aStream, TheBackground);
  else if (IsKey(aStream, "QuerySensitiveCB"))
    TheCBQueSensitive.ReadSource(aStream);
  else if (IsKey(aStream, "WrpCB"))
    TheCBWrp.ReadSource(aStream);
  else if (IsKey(aStream, "View"))
    ReadIdent(aStream, TheView);
  else if (IsKey(aStream, "PopupMenu"))
    ReadIdent(aStream, ThePopupMenu);
  else if (IsKey(aStream, "TranslationCB"))
    ReadTranslation(aStream);
  else if (IsKey(aStream, "Controller") || IsKey(aStream, "UpdateAspect")) {
    // Must be settled before ReadIdent, which moves the stream off the key that IsKey compares.
    bool controller = IsKey(aStream, "Controller");
    ReadIdent(aStream, text);
    if (aStream.IsOk())
      (controller ? TheControllers : TheUpdateAspects).Append(text);
  } else
    return TheConstraints.ReadSource(aStream) || TheGAC.ReadSource(aStream);
  return true;
}

// Accepts a quoted translation, optionally followed by "," and a callback name. Both lists grow
// together, with an empty callback name where none was given, so that equal indexes in
// TheTransStrings and TheCBNames belong together when InitWidget passes them on.
void WexDescrCore::ReadTranslation(QamLexStream& aStream)
{
  OrkDString translation, callback;
  if (aStream.Next(TokEqual) && aStream.Next(TokDQString))
    aStream.GetText(translation);
  aStream.Next();
  if (aStream.IsOk() && aStream.IsChar() && aStream.GetChar() == ',') {
    if (aStream.Next(TokIdent))
      aStream.GetText(callback);
    aStream.Next(TokEOA);
  } else if (aStream.IsOk() && !WexIsTokenOf(aStream, TokEOA)) {
    aStream.Error("Syntax for translation def.");
  }
  if (aStream.IsOk()) {
    TheTransStrings.Append(translation);
    TheCBNames.Append(callback);
  }
}

// True only if at least one key was read and no unknown key came up. An unknown key gives false
// even after good ones, whose values stay set; the stream remains on that key for the caller to
// try.
bool WexDescrCore::ReadSource(QamLexStream& aStream)
{
  bool read = false;
  while (AtBodyItem(aStream)) {
    if (!ReadCoreKey(aStream))
      return false;
    read = true;
    aStream.Next();
  }
  return read;
}

bool WexDescrCore::ReadKindKeys(QamLexStream& aStream, const KeyReader& aBase, const KeyReader& aOwn)
{
  for (;;) {
    // The result is ignored on purpose of the protocol: a base reader also gives false when it
    // merely stops at a key of the derived kind. With "x = 3; k = 1; y = 4; }" and k an own key,
    // the base takes x, aOwn takes k, and the base takes y in the next round.
    aBase(aStream);
    if (!aStream.IsOk() || WexIsTokenOf(aStream, TokEnd) || !aStream.IsToken())
      return aStream.IsOk();
    if (!aOwn(aStream))
      return false;
    aStream.Next();
  }
}

void WexDescrCore::CreateOwnWidget(const char* aWidgetType, WexHandle& aParent, WexHandle& aOut, bool aPopup)
{
  aOut.Release();
  OrkDString name;
  GetWidgetName(name);
  if (aParent.IsNull()) {
    WexError("Cannot create %s without a parent widget.", static_cast<const char*>(name));
    return;
  }
  MakeWidget(aWidgetType, aPopup, aParent, aOut);
}

// FillResources is virtual, so resources added by a derived kind are in the set before the widget
// is initiated with it. The instance name, if one is set, becomes the widget's name.
void WexDescrCore::MakeWidget(const char* aWidgetType, bool aPopup, WexHandle& aParent, WexHandle& aOut)
{
  WexWidgetResources resources;
  FillResources(resources);
  OrkDString name;
  GetWidgetName(name);
  WexWidCoreWexHandle widget;
  widget.Create(aWidgetType);
  if (aPopup)
    widget->InitiatePopup(name, aParent, resources);
  else
    widget->Initiate(name, aParent, resources);
  // The widget object is of no use without its Xt widget, so it is deleted here and the caller has
  // just a null handle to test.
  if (widget->GetWidget() == nullptr)
    widget.Delete();
  aOut = widget;
}

void WexDescrCore::Create(WexHandle&, WexHandle& aOut)
{
  OrkDString name;
  GetWidgetName(name);
  WexError("Create for %s not implemented.", static_cast<const char*>(name));
  aOut.Release();
}

void WexDescrCore::CreatePopup(WexHandle&, WexHandle& aOut)
{
  OrkDString name;
  GetWidgetName(name);
  WexError("Create popup for %s not implemented.", static_cast<const char*>(name));
  aOut.Release();
}

// The order matters. The view has to exist and TheWrapper has to be set before SetResources, which
// looks for its main wrapper in TheWrapper and then in the view, and may replace the widget's
// wrapper with the one its callback delivers. Constraints can name siblings, so a caller should
// have created those first, as CreateChildren does.
bool WexDescrCore::InitWidget(WexHandle& aWidget)
{
  OrkAssertText(!aWidget.IsNull(), "!aWidget.IsNull( )");
  WexWidCoreWexHandle widget = aWidget;
  widget->CreateView(TheView);
  // The default controller is a fallback, not an addition: a single Controller key in the source
  // suppresses it.
  if (TheControllers.Size() == 0)
    widget->AddController(TheDefController.IsEmpty() ? OrkDString("WexCntr") : TheDefController);
  for (int i = 0; i < TheControllers.Size(); i++)
    widget->AddController(TheControllers[i]);
  if (!TheWrapper.IsNull())
    widget->SetWrapper(TheWrapper);
  widget->SetUpdateAspects(ToTmp(TheUpdateAspects));
  TheConstraints.Apply(aWidget);
  SetResources(aWidget);
  widget->SetQuerySensitiveCB(TheCBQueSensitive);
  if (!ThePopupMenu.IsEmpty())
    widget->SetPopupMenu(ThePopupMenu);
  widget->SetTranslations(ToTmp(TheTransStrings), ToTmp(TheCBNames));
  widget->SetEditAccess(CheckEditAccess(aWidget));
  return true;
}

// Zero or negative geometry counts as not given and is left to the toolkit, so "x = 0" has the
// same effect as no x key. The border width is the exception: it is passed even when 0 and so
// replaces the widget class's own default.
void WexDescrCore::FillResources(WexWidgetResources& aResources)
{
  if (TheXPos > 0)
    aResources.Add(XmNx, static_cast<Position>(TheXPos));
  if (TheYPos > 0)
    aResources.Add(XmNy, static_cast<Position>(TheYPos));
  if (TheHeight > 0)
    aResources.Add(XmNheight, static_cast<Dimension>(TheHeight));
  if (TheWidth > 0)
    aResources.Add(XmNwidth, static_cast<Dimension>(TheWidth));
  if (!TheBackground.IsEmpty() && WexTools())
    aResources.Add(XmNbackground, WexTools()->AllocColor(TheBackground));
  aResources.Add(XmNborderWidth, static_cast<Dimension>(TheBorderWidth));
}

void WexDescrCore::GetGeometry(WexWidgetGeo& aOut)
{
  // Raw values, including zeros that FillResources would leave out. SetSize takes the height
  // before the width.
  aOut.SetPos(TheXPos, TheYPos);
  aOut.SetSize(TheHeight, TheWidth);
}

// Without a WrpCB key nothing happens. Otherwise the callback is looked up by name in the main
// wrapper and called, and the wrapper it returns is set on the widget. On the error paths the
// widget keeps the wrapper it had.
void WexDescrCore::SetResources(WexHandle& aWidget)
{
  if (TheCBWrp.IsEmpty())
    return;
  WexWidCoreWexHandle widget = aWidget;
  WexWrpWexHandle main;
  main.AssignIfOfType(TheWrapper);
  if (main.IsNull()) {
    WexHandle viewHandle;
    widget->GetView(viewHandle);
    WexViewWexHandle view = viewHandle;
    if (!view.IsNull())
      view->GetWrapper(main);
  }
  if (main.IsNull()) {
    WexError("WexDescrCore::SetResources WrpCB set but no main wrp.");
    return;
  }
  // The callback found is owned here and is deleted on leaving the method, on the early return as
  // well.
  std::unique_ptr<WexCallback> callback(main->FindCallback(TheCBWrp.GetName()));
  if (!callback) {
    WexError("Cannot resolve callback %s.", TheCBWrp.GetName());
    return;
  }
  // One argument object serves both directions: it carries the described arguments in, and the
  // callback leaves its resulting handle in it.
  WexCBArgs args;
  TheCBWrp.FillArgs(args);
  callback->Call(args);
  WexHandle handed;
  args.GetValue(handed);
  WexWrpWexHandle wrapper;
  wrapper.AssignIfOfType(handed);
  if (wrapper.IsNull())
    WexError("No wrapper found %s.", TheCBWrp.GetName());
  else
    widget->SetWrapper(wrapper);
}

// Only the first parent association counts; if that is not a widget description, the result is
// null and false.
bool WexDescrCore::GetParentDescr(OrkHandle& aOut)
{
  aOut.Release();
  OrkHandleOrkTmpArray parents;
  GetAssocs(WexAssocParent, parents);
  if (parents.Size() == 0)
    return false;
  WexDescrCoreOrkHandle parent;
  WexOrkAssignIfOfType(parent, parents[0]);
  aOut = parent;
  return !aOut.IsNull();
}

// The granted bit is cleared explicitly on a refusal, and the bits of the other question stay
// untouched. From 5 (access granted), a refused edit question gives 5 + 2 = 7.
bool WexDescrCore::CachedAnswer(int aComputed, int aGranted, bool aAnswer)
{
  TheAccessCache |= aComputed;
  if (aAnswer)
    TheAccessCache |= aGranted;
  else
    TheAccessCache &= ~aGranted;
  return aAnswer;
}

// With access control inactive the answer is true and is not cached, so a later activation still
// leads to a real check. A default group access inherits the parent's answer; a description with
// neither its own setting nor a widget description as parent is refused.
bool WexDescrCore::CheckAccess()
{
  OrkDString name;
  GetWidgetName(name);
  WexTrace(4, "Check access for widget %s", static_cast<const char*>(name));
  if (!WexSetupMgr || !WexSetupMgr->IsGACActive()) {
    WexTrace(4, "No access control");
    return true;
  }
  if (TheAccessCache & AccessComputed)
    return TheAccessCache & AccessGranted;
  // Marked before the parent is asked. Should the chain of parents lead back here, the test above
  // finds the bit set with nothing granted and answers false, which ends the recursion.
  TheAccessCache |= AccessComputed;
  bool answer;
  if (TheGAC.IsDefault()) {
    WexDescrCoreOrkHandle parent;
    answer = false;
    if (GetParentDescr(parent)) {
      WexTrace(4, "Check parent of %s", static_cast<const char*>(name));
      answer = parent->CheckAccess();
    }
  } else {
    answer = TheGAC.HasAccess();
  }
  WexTrace(4, "Access of %s = %d", static_cast<const char*>(name), answer);
  return CachedAnswer(AccessComputed, AccessGranted, answer);
}

// An own group access decides alone; otherwise the parent description is asked. Only a description
// with no parent at all turns to the parent widget on the screen. The answer is cached per
// description, so after the first computation aWidget no longer influences it.
bool WexDescrCore::CheckEditAccess(WexHandle& aWidget)
{
  OrkDString name;
  GetWidgetName(name);
  WexTrace(4, "Check edit access for widget %s", static_cast<const char*>(name));
  if (!WexSetupMgr || !WexSetupMgr->IsGACActive())
    return true;
  if (TheAccessCache & EditComputed)
    return TheAccessCache & EditGranted;
  bool answer = false;
  if (!TheGAC.IsDefault()) {
    answer = TheGAC.HasEditRights();
  } else {
    OrkHandleOrkTmpArray parents;
    GetAssocs(WexAssocParent, parents);
    WexDescrCoreOrkHandle parent;
    if (parents.Size() > 0)
      WexOrkAssignIfOfType(parent, parents[0]);
    if (!parent.IsNull()) {
      answer = parent->CheckEditAccess(aWidget);
    } else if (parents.Size() == 0 && !aWidget.IsNull() && aWidget->HasParent()) {
      WexTrace(4, "Check parent widget of %s", static_cast<const char*>(name));
      WexHandle parentWidget;
      WexWidCoreWexHandle widget;
      widget.AssignIfOfType(aWidget->GetParent(parentWidget));
      answer = !widget.IsNull() && widget->HasEditAccess();
      WexTrace(4, " access %s", answer ? "Ok" : "no access");
    }
  }
  WexTrace(4, "Edit access of %s = %d", static_cast<const char*>(name), answer);
  return CachedAnswer(EditComputed, EditGranted, answer);
}

void WexDescrComposite::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrComposite");
  WexDescrCore::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.EndClass();
}

// Alternates between runs of core keys and nested descriptions until neither follows. Unlike
// WexDescrCore::ReadSource, it returns true at an unknown key if something was read before it.
bool WexDescrComposite::ReadSource(QamLexStream& aStream)
{
  bool read = false;
  for (;;) {
    while (AtBodyItem(aStream)) {
      if (!ReadCoreKey(aStream))
        return read;
      read = true;
      aStream.Next();
    }
    if (!aStream.IsOk() || !WexIsTokenOf(aStream, TokIndWid))
      return read;
    WexDescrOrkHandle child;
    if (WexSetupMgr->LoadDescription(aStream, child)) {
      WexDescrCoreOrkHandle widget;
      WexOrkAssignIfOfType(widget, child);
      OrkDString name;
      if (!widget.IsNull()) {
        widget->GetWidgetName(name);
        // Of two children with the same name the later one wins: the earlier is deleted first,
        // since the assertion below demands that adding succeeds.
        if (HasLibItem(name))
          DeleteLibItemQuiet(name);
        OrkHandle item = widget;
        bool added = AddLibItemQuiet(name, item);
        OrkAssertText(added, "AddNamedChild( aName, aDescr)");
      } else if (!child.IsNull()) {
        // A description that is no widget cannot become a child; it is deleted here because it is
        // not kept anywhere.
        WexError("WexDescrComposite contains a non widget type (%s).", child->ClassName());
        child.DeleteObject();
      }
    }
    aStream.Next();
    read = true;
  }
}

void WexDescrComposite::Create(WexHandle& aParent, WexHandle&)
{
  CreateChildren(aParent);
}

// The first pass creates the widgets, the second initialises them, when the siblings that
// constraints may name already exist.
void WexDescrComposite::CreateChildren(WexHandle& aParent)
{
  OrkHandleOrkTmpArray children;
  GetAssocs(WexAssocChild, children);
  WexHandleOrkTmpArray widgets;
  for (int i = 0; i < children.Size(); i++) {
    WexDescrCoreOrkHandle child;
    WexOrkAssignIfOfType(child, children[i]);
    WexHandle widget;
    if (!child.IsNull() && child->CheckAccess())
      child->Create(aParent, widget);
    // Appended even when null, to keep widgets[i] in step with children[i]. If the second of three
    // children is refused, the list is widget, null, widget, and the second pass skips the gap.
    widgets.Append(widget);
  }
  for (int i = 0; i < children.Size(); i++) {
    WexDescrCoreOrkHandle child;
    WexOrkAssignIfOfType(child, children[i]);
    // Composite children are left out of this pass; InitWidget is not called for them here.
    if (!child.IsNull() && !child->IsOfType("WexDescrComposite") && !widgets[i].IsNull())
      child->InitWidget(widgets[i]);
  }
}
