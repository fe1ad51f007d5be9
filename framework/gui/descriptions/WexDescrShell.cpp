/*
 * Reads, stores and creates the shell widgets that hold the other widgets of a window. Source
 * reading alternates between the composite base and the virtual ReadShellKey, so a subclass adds
 * keys by overriding that one method. The creating methods choose a widget type and a popup flag
 * and pass them to CreateShell, which makes the widget, initialises it and then creates its
 * children. Titles, size limits and icon names travel as resources, while callbacks are set on the
 * finished widget in InitWidget.
 */
#include "WexDescrShell.h"

#include "WexMonitor.h"
#include "WexTokenDefs.h"
#include "WexWidShell.h"
#include "WexWidgetResources.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_PERSISTENT_NAMES(WexDescrShell, WexDescrComposite)
ORK_STORED_CLASS(WexDescrTopLevel, WexDescrShell);
ORK_STORED_CLASS(WexDescrTransient, WexDescrShell);
ORK_STORED_CLASS(WexDescrXmDialogShell, WexDescrTransient);
ORK_STORED_CLASS(WexDescrXmMenuShell, WexDescrShell);

namespace {
// Version 1 brought TheWMCloseCB into the record. A further field needs a higher number and its
// own condition in WexDescrTopLevel::Attributes.
const short TopLevelVersion = 1;
} // namespace

// The stored record of a shell class without fields of its own.
#define WEX_EMPTY_SHELL_PART(Class, Base)          \
  void Class::Attributes(OrkSaveDevice& aDevice)   \
  {                                                \
    aDevice.BeginClass(#Class);                    \
    Base::Attributes(aDevice);                     \
    short version = 0;                             \
    aDevice.Attribute("_theVersion", version);     \
    aDevice.EndClass();                            \
  }

// A class without fields still has its own section and version in the record, around that of its
// base: the dialog shell's section encloses the transient's, which encloses the shell's.
WEX_EMPTY_SHELL_PART(WexDescrTransient, WexDescrShell)
WEX_EMPTY_SHELL_PART(WexDescrXmDialogShell, WexDescrTransient)
WEX_EMPTY_SHELL_PART(WexDescrXmMenuShell, WexDescrShell)

WexDescrShell::WexDescrShell()
{
  SetDefView("WexViewShell");
  SetDefController("WexCntr");
}

void WexDescrShell::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrShell");
  WexDescrComposite::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheTitle", TheTitle);
  aDevice.Attribute("TheUpdateTitleCB", TheUpdateTitleCB);
  aDevice.Attribute("TheMinHeight", TheMinHeight);
  aDevice.Attribute("TheMaxHeight", TheMaxHeight);
  aDevice.Attribute("TheMinWidth", TheMinWidth);
  aDevice.Attribute("TheMaxWidth", TheMaxWidth);
  aDevice.EndClass();
}

// Keys of the base and of the shells may be interleaved with nested items;
// a body that ends properly is accepted, also when it is empty.
bool WexDescrShell::ReadSource(QamLexStream& aStream)
{
  for (;;) {
    // The base stops at the first key it does not know, which may well be a shell key, so its
    // result is ignored. For a minWidth followed by a nested item, it stops at minWidth,
    // ReadShellKey takes the value, and the next round lets the base read the item.
    WexDescrComposite::ReadSource(aStream);
    if (!aStream.IsOk() || WexIsTokenOf(aStream, TokEnd) || !aStream.IsToken())
      return aStream.IsOk();
    if (!ReadShellKey(aStream))
      return false;
    aStream.Next();
  }
}

// Reads one key with its value and leaves the step to the next token to ReadSource. On false the
// stream has not moved, so an override can go on to try its own keys.
bool WexDescrShell::ReadShellKey(QamLexStream& aStream)
{
  // Built anew on each call, because it holds the addresses of this object's members.
  struct IntKey {
    const char* key;
    int* value;
  } ints[] = {{"minHeight", &TheMinHeight},
              {"maxHeight", &TheMaxHeight},
              {"minWidth", &TheMinWidth},
              {"maxWidth", &TheMaxWidth}};
  for (IntKey& key : ints) {
    if (IsKey(aStream, key.key)) {
      ReadInt(aStream, *key.value);
      return true;
    }
  }
  if (IsKey(aStream, "title"))
    ReadString(aStream, TheTitle);
  else if (IsKey(aStream, "TitleUpdateCB"))
    TheUpdateTitleCB.ReadSource(aStream);
  else
    return false;
  return true;
}

bool WexDescrShell::InitWidget(WexHandle& aWidget)
{
  WexDescrComposite::InitWidget(aWidget);
  WexWidShellWexHandle shell;
  // The handle stays null for a widget of another type, which then gets no title callback.
  shell.AssignIfOfType(aWidget);
  if (!TheUpdateTitleCB.IsEmpty() && !shell.IsNull())
    shell->SetTitleUpdateCB(TheUpdateTitleCB);
  return true;
}

void WexDescrShell::FillResources(WexWidgetResources& aResources)
{
  WexDescrComposite::FillResources(aResources);
  // The resource carries the address of the text inside TheTitle, so the title must not change
  // until the widget has been made from the resources.
  if (!TheTitle.IsEmpty())
    aResources.Add(XmNtitle, reinterpret_cast<XtArgVal>(static_cast<const char*>(TheTitle)));
  struct Limit {
    const char* resource;
    int value;
  } limits[] = {{XmNminHeight, TheMinHeight},
                {XmNmaxHeight, TheMaxHeight},
                {XmNminWidth, TheMinWidth},
                {XmNmaxWidth, TheMaxWidth}};
  // Zero or less means that no limit is given, and the widget keeps its own default. A minimum
  // height of 200 with a maximum of 0 sends only the minimum.
  for (Limit& limit : limits)
    if (limit.value > 0)
      aResources.Add(limit.resource, limit.value);
}

// The order matters: InitWidget and CreateChildren both need the finished widget, and a null
// result ends the work before either. InitWidget is virtual, so a top level shell sets its icon
// and close callback here too.
void WexDescrShell::CreateShell(const char* aWidgetType, bool aPopup, WexHandle& aParent, WexHandle& aOut)
{
  MakeWidget(aWidgetType, aPopup, aParent, aOut);
  if (aOut.IsNull())
    return;
  InitWidget(aOut);
  CreateChildren(aOut);
}

void WexDescrTopLevel::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrTopLevel");
  WexDescrShell::Attributes(aDevice);
  // When writing, the version stays 1 and all four fields go out. A record of version 0 brings the
  // three icon fields, leaves TheWMCloseCB as it was and calls Update, so that it is rewritten in
  // the current layout. A version above 1 reads none of these fields.
  short version = TopLevelVersion;
  aDevice.Attribute("_theVersion", version);
  if (version <= TopLevelVersion) {
    aDevice.Attribute("TheIconPixmap", TheIconPixmap);
    aDevice.Attribute("TheIconName", TheIconName);
    aDevice.Attribute("TheIconicFlag", TheIconicFlag);
  }
  if (version == TopLevelVersion)
    aDevice.Attribute("TheWMCloseCB", TheWMCloseCB);
  if (version < TopLevelVersion)
    Update();
  aDevice.EndClass();
}

bool WexDescrTopLevel::ReadShellKey(QamLexStream& aStream)
{
  // The base's keys come first, so a subclass cannot give "title" or "minHeight" another meaning.
  if (WexDescrShell::ReadShellKey(aStream))
    return true;
  if (IsKey(aStream, "iconPixmap"))
    ReadString(aStream, TheIconPixmap);
  else if (IsKey(aStream, "iconName"))
    ReadString(aStream, TheIconName);
  else if (IsKey(aStream, "iconic"))
    ReadBool(aStream, TheIconicFlag);
  else if (IsKey(aStream, "WMCloseCB"))
    TheWMCloseCB.ReadSource(aStream);
  else
    return false;
  return true;
}

void WexDescrTopLevel::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateShell("WexWidTopLevel", false, aParent, aOut);
}

bool WexDescrTopLevel::InitWidget(WexHandle& aWidget)
{
  WexDescrShell::InitWidget(aWidget);
  // Relies on the widget being the WexWidTopLevel that Create asks for; there is no test for
  // another type as in the base.
  WexWidTopLevelWexHandle shell = aWidget;
  if (!TheIconPixmap.IsEmpty())
    shell->SetIconPixmap(TheIconPixmap);
  if (!TheWMCloseCB.IsEmpty())
    shell->SetWMCloseCB(TheWMCloseCB);
  return true;
}

// The title stands for the icon's name when none is given.
void WexDescrTopLevel::FillResources(WexWidgetResources& aResources)
{
  // The fallback is kept in TheIconName itself, so the text whose address goes out below lives as
  // long as this object. With the title "Main" and no icon name, both become "Main"; with both
  // empty, no name is sent.
  if (TheIconName.IsEmpty())
    TheIconName = Title();
  if (!TheIconName.IsEmpty())
    aResources.Add(XmNiconName, reinterpret_cast<XtArgVal>(static_cast<const char*>(TheIconName)));
  // Sent also when false, unlike the texts, which go only when set.
  aResources.Add(XmNiconic, TheIconicFlag);
  WexDescrShell::FillResources(aResources);
}

void WexDescrTransient::Create(WexHandle&, WexHandle& aOut)
{
  // A plain child is refused: the error is reported and the caller gets a null handle, so
  // CreatePopup is the way to make this shell.
  WexError("Transient shells should be created as popup.");
  aOut.Release();
}

void WexDescrTransient::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  CreateShell("WexWidTransient", true, aParent, aOut);
}

void WexDescrXmDialogShell::Create(WexHandle&, WexHandle& aOut)
{
  WexError("XmDialogShell shells should only be created as popup.");
  aOut.Release();
}

void WexDescrXmDialogShell::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  CreateShell("WexWidXmDialogShell", true, aParent, aOut);
}

// A menu shell can be made as a child or as a popup; the two methods differ only in the flag.
void WexDescrXmMenuShell::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateShell("WexWidXmMenuShell", false, aParent, aOut);
}

void WexDescrXmMenuShell::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  CreateShell("WexWidXmMenuShell", true, aParent, aOut);
}

void WexDescrXmMenuShell::FillResources(WexWidgetResources& aResources)
{
  WexDescrShell::FillResources(aResources);
  // Xt normally maps a widget as soon as it is managed. Turning that off keeps the menu off the
  // screen until it is explicitly shown.
  aResources.Add(XmNmappedWhenManaged, False);
}
