/*
 * Holds how a widget is attached to the four sides of its XmForm parent, from description source
 * to Motif resources. ReadSource takes one setting per call from the token stream, Attributes
 * passes the settings to and from the object store, and Apply turns them into resources of the
 * real widget. All of them index the sides in the same order: bottom, left, right, top. Siblings
 * are kept by name and looked up only in Apply, so they must exist by then.
 */
#include "WexConstraints.h"

#include "WexDescr.h"
#include "WexMonitor.h"
#include "WexTokenDefs.h"
#include "WexWidComposite.h"
#include "WexWidgetResources.h"

#include "OrkSaveDevice.h"
#include "QamLexStream.h"

#include <Xm/Form.h>

ORK_PERSISTENT_NAMES(WexConstraints, OrkPersistent)

namespace {
// The order is shared with StoredSides, the member arrays and the resource tables in Apply;
// changing one alone would mix up the sides.
const char* const SideNames[WexConstraints::Sides] = {"bottom", "left", "right", "top"};
const char* const StoredSides[WexConstraints::Sides] = {"Bottom", "Left", "Right", "Top"};
// The position in this table is the number stored and later given to Motif, so the order must stay
// that of Motif's own constants: XmATTACH_FORM is 1, XmATTACH_WIDGET is 3.
const char* const AttachTypes[] = {"XmATTACH_NONE",   "XmATTACH_FORM",          "XmATTACH_OPPOSITE_FORM",
                                   "XmATTACH_WIDGET", "XmATTACH_OPPOSITE_WIDGET", "XmATTACH_POSITION",
                                   "XmATTACH_SELF"};
const int AttachTypeCount = sizeof AttachTypes / sizeof AttachTypes[0];

// The key of a side's part: "bottomAttachment", "leftOffset", ...
bool IsSideKey(QamLexStream& aStream, int aSide, const char* aPart)
{
  OrkDString key(SideNames[aSide]);
  key += aPart;
  return WexDescr::IsKey(aStream, key);
}

void ReadAttachType(QamLexStream& aStream, int& aOut)
{
  OrkDString name;
  WexDescr::ReadIdent(aStream, name);
  for (int i = 0; i < AttachTypeCount; i++) {
    if (name == AttachTypes[i]) {
      aOut = i;
      return;
    }
  }
  // An unknown name leaves aOut as it was. The error is raised only if the stream has none yet, so
  // a failed read is not reported twice.
  if (aStream.IsOk())
    aStream.Error("Illegal attach type.");
}
} // namespace

// The attribute names are put together from side and part, as in TheBottomAttachment or
// TheLeftWidget. They label the stored data, so the words in the tables are part of its format.
void WexConstraints::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexConstraints");
  OrkPersistent::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  struct Part {
    const char* name;
    int* values;
  } parts[] = {{"Attachment", TheAttachments}, {"Offset", TheOffsets}, {"Position", ThePositions}};
  for (Part& part : parts)
    for (int side = 0; side < Sides; side++) {
      OrkDString name = OrkDString("The") + StoredSides[side] + part.name;
      aDevice.Attribute(name, part.values[side]);
    }
  for (int side = 0; side < Sides; side++) {
    OrkDString name = OrkDString("The") + StoredSides[side] + "Widget";
    aDevice.Attribute(name, TheWidgets[side]);
  }
  aDevice.Attribute("TheResizableFlag", TheResizableFlag);
  aDevice.Attribute("TheInUseFlag", TheInUseFlag);
  aDevice.EndClass();
}

// Returns false when the current token is none of the keys known here, so the caller can try it
// elsewhere. For leftOffset, side 0 matches nothing and resets read; side 1 matches Offset, fills
// TheOffsets[1], and the loop stops because read stays true.
bool WexConstraints::ReadSource(QamLexStream& aStream)
{
  bool read = false;
  for (int side = 0; side < Sides && !read; side++) {
    read = true;
    if (IsSideKey(aStream, side, "Attachment"))
      ReadAttachType(aStream, TheAttachments[side]);
    else if (IsSideKey(aStream, side, "Offset"))
      WexDescr::ReadInt(aStream, TheOffsets[side]);
    else if (IsSideKey(aStream, side, "Position"))
      WexDescr::ReadInt(aStream, ThePositions[side]);
    else if (IsSideKey(aStream, side, "Widget"))
      WexDescr::ReadIdent(aStream, TheWidgets[side]);
    else
      read = false;
  }
  if (!read && WexDescr::IsKey(aStream, "resizable")) {
    bool resizable = true;
    WexDescr::ReadBool(aStream, resizable);
    TheResizableFlag = resizable;
    read = true;
  }
  // A single key is enough to make Apply act; the sides not mentioned then go out with the values
  // they hold.
  if (read)
    TheInUseFlag = true;
  return read;
}

// Does nothing for a widget whose description gave no constraints. The parent must be an XmForm,
// because the attachments are constraint resources that this class of parent defines for its
// children.
void WexConstraints::Apply(WexHandle& aWidget)
{
  if (!TheInUseFlag)
    return;
  WexWidCoreWexHandle widget = aWidget;
  OrkDString name;
  widget->GetName(name);
  WexHandle parentHandle;
  if (!widget->HasParent()) {
    WexError("Cannot set contraints if parent is nil (%s).", static_cast<const char*>(name));
    return;
  }
  widget->GetParent(parentHandle);
  if (!parentHandle->IsOfType("WexWidXmForm")) {
    WexError("Cannot set contraints for %s if parent is not XmForm (%s).", static_cast<const char*>(name),
             parentHandle->ClassName());
    return;
  }
  WexWidCompositeWexHandle parent = parentHandle;
  ::Widget siblings[Sides] = {nullptr, nullptr, nullptr, nullptr};
  for (int side = 0; side < Sides; side++) {
    if (TheWidgets[side].IsEmpty())
      continue;
    WexHandle sibling;
    // Motif accepts only children of the same form as attachment widgets, so the name is searched
    // in the parent. A name not found is reported, and its side goes on with a null widget.
    if (parent->FindChild(TheWidgets[side], sibling))
      siblings[side] = WexWidCoreWexHandle(sibling)->PlacedWidget();
    else
      WexError("Widget %s not found.", static_cast<const char*>(TheWidgets[side]));
  }
  const char* attachments[Sides] = {XmNbottomAttachment, XmNleftAttachment, XmNrightAttachment, XmNtopAttachment};
  const char* offsets[Sides] = {XmNbottomOffset, XmNleftOffset, XmNrightOffset, XmNtopOffset};
  const char* positions[Sides] = {XmNbottomPosition, XmNleftPosition, XmNrightPosition, XmNtopPosition};
  const char* widgets[Sides] = {XmNbottomWidget, XmNleftWidget, XmNrightWidget, XmNtopWidget};
  WexWidgetResources resources;
  // Each side gives four resources, which with the resizable flag makes 17. They are collected
  // first and set in one call, so the form sees the new layout as a whole and not half changed.
  for (int side = 0; side < Sides; side++)
    resources.Add(attachments[side], TheAttachments[side]);
  for (int side = 0; side < Sides; side++)
    resources.Add(offsets[side], TheOffsets[side]);
  for (int side = 0; side < Sides; side++)
    resources.Add(positions[side], ThePositions[side]);
  for (int side = 0; side < Sides; side++)
    resources.Add(widgets[side], reinterpret_cast<XtArgVal>(siblings[side]));
  resources.Add(XmNresizable, TheResizableFlag != 0);
  XtSetValues(widget->PlacedWidget(), resources.Args(), resources.Count());
}
