#include "WexDescrXmLabel.h"

#include "WexWidXmLabel.h"
#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmLabel, WexDescrXmPrimitive);

namespace {
const short LabelVersion = 4;
const WexWord Alignments[] = {
  {"XmALIGNMENT_BEGINNING", 0}, {"XmALIGNMENT_CENTER", 1}, {"XmALIGNMENT_END", 2}};
const WexWordTable AlignmentWords = WEX_WORD_TABLE(Alignments, 1, "Unknown value for alignment.");
} // namespace

WexDescrXmLabel::WexDescrXmLabel() : TheAlignment(1), TheRecomputeSize(true), TheMnemonic(0)
{
  SetDefView("WexViewXmLabel");
  SetDefController("WexCntr");
}

// Older records lack the fields added since: the insensitive pixmap and the
// pixmap callback came in the middle, the font and accelerator at the end.
void WexDescrXmLabel::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmLabel");
  WexDescrXmPrimitive::Attributes(aDevice);
  short version = LabelVersion;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheLabelText", TheLabelText);
  aDevice.Attribute("TheLabelPixmap", TheLabelPixmap);
  if (version >= 3)
    aDevice.Attribute("TheLabelInsensPixmap", TheLabelInsensPixmap);
  aDevice.Attribute("TheUpdateCB", TheUpdateCB);
  if (version >= 4)
    aDevice.Attribute("ThePixmapCB", ThePixmapCB);
  aDevice.Attribute("TheAlignment", TheAlignment);
  aDevice.Attribute("TheRecomputeSize", TheRecomputeSize);
  if (version >= 1)
    aDevice.Attribute("TheFontList", TheFontList);
  if (version >= 2) {
    aDevice.Attribute("TheAccelerator", TheAccelerator);
    aDevice.Attribute("TheAcceleratorText", TheAcceleratorText);
    aDevice.Attribute("TheMnemonic", TheMnemonic);
  }
  if (version < LabelVersion)
    Update();
  aDevice.EndClass();
}

bool WexDescrXmLabel::ReadOwnKey(QamLexStream& aStream)
{
  struct TextKey {
    const char* key;
    OrkDString* field;
  } texts[] = {{"labelString", &TheLabelText},      {"labelPixmap", &TheLabelPixmap},
               {"labelInsensitivePixmap", &TheLabelInsensPixmap}, {"fontList", &TheFontList},
               {"accelerator", &TheAccelerator},   {"acceleratorText", &TheAcceleratorText}};
  for (TextKey& text : texts) {
    if (IsKey(aStream, text.key)) {
      ReadString(aStream, *text.field);
      return true;
    }
  }
  const WexIntKey keys[] = {{"alignment", &TheAlignment, &AlignmentWords}};
  if (WexReadIntKey(aStream, keys))
    return true;
  OrkDString mnemonic;
  if (IsKey(aStream, "mnemonic")) {
    ReadString(aStream, mnemonic);
    TheMnemonic = mnemonic.IsEmpty() ? 0 : static_cast<const char*>(mnemonic)[0];
  } else if (IsKey(aStream, "recomputeSize"))
    ReadBool(aStream, TheRecomputeSize);
  else if (IsKey(aStream, "LabelUpdateCB"))
    TheUpdateCB.ReadSource(aStream);
  else if (IsKey(aStream, "PixmapUpdateCB"))
    ThePixmapCB.ReadSource(aStream);
  else
    return false;
  return true;
}

void WexDescrXmLabel::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmLabel", aParent, aOut);
}

bool WexDescrXmLabel::InitWidget(WexHandle& aWidget)
{
  WexDescrXmPrimitive::InitWidget(aWidget);
  WexWidXmLabelWexHandle label;
  label.AssignIfOfType(aWidget);
  if (label.IsNull())
    return true;
  if (!TheUpdateCB.IsEmpty())
    label->SetLabelUpdateCB(TheUpdateCB);
  if (!TheLabelPixmap.IsEmpty())
    label->SetLabelPixmap(TheLabelPixmap);
  if (!TheLabelInsensPixmap.IsEmpty())
    label->SetLabelInsensitivePixmap(TheLabelInsensPixmap);
  if (!ThePixmapCB.IsEmpty())
    label->SetPixmapUpdateCB(ThePixmapCB);
  return true;
}

void WexDescrXmLabel::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmPrimitive::FillResources(aResources);
  aResources.AddXmString(XmNlabelString, TheLabelText);
  aResources.Add(XmNalignment, static_cast<unsigned char>(TheAlignment));
  aResources.Add(XmNrecomputeSize, TheRecomputeSize);
  WexAddFontList(aResources, TheFontList);
  if (!TheAccelerator.IsEmpty()) {
    aResources.Add(XmNaccelerator, reinterpret_cast<XtArgVal>(static_cast<const char*>(TheAccelerator)));
    aResources.AddXmString(XmNacceleratorText,
                           TheAcceleratorText.IsEmpty() ? TheAccelerator : TheAcceleratorText);
  }
  if (TheMnemonic != 0)
    aResources.Add(XmNmnemonic, static_cast<KeySym>(static_cast<unsigned char>(TheMnemonic)));
}
