/*
 * Describes a label through a field table and two further steps. Plain values reach the widget as
 * resources, the lambda adds the accelerator and mnemonic, which depend on being set, and
 * InitWidget hands pixmaps and callbacks to the widget object. Fields carry the record version
 * that introduced them: a record of version 2 has the font and accelerator, but not yet the
 * insensitive pixmap (3) or the pixmap callback (4).
 */
#include "WexDescrXmLabel.h"

#include "WexWidXmLabel.h"
#include "WexWidgetResources.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmLabel, WexDescrXmPrimitive);

namespace {
const WexWord Alignments[] = {
  {"XmALIGNMENT_BEGINNING", 0}, {"XmALIGNMENT_CENTER", 1}, {"XmALIGNMENT_END", 2}};
const WexWordTable AlignmentWords = WEX_WORD_TABLE(Alignments, 1, "Unknown value for alignment.");
} // namespace

WEX_DESCR_FIELDS_DEFINE(WexDescrXmLabel, WexDescrXmPrimitive)

// Older records lack the fields added since: the insensitive pixmap and the
// pixmap callback came in the middle, the font and accelerator at the end.
WEX_FIELD_TABLE(WexDescrXmLabel, 4, "WexViewXmLabel", "WexCntr", false,
  [](D& aLabel, WexWidgetResources& aResources) {
    const OrkDString& key = aLabel.TheAccelerator;
    if (!key.IsEmpty()) {
      // The address of the characters themselves goes into the resource. As key is a reference to
      // the field, that address outlives the lambda, which a local copy's would not.
      aResources.Add(XmNaccelerator, reinterpret_cast<XtArgVal>(static_cast<const char*>(key)));
      // Without a text of its own the accelerator is shown as written: F3 alone gives F3, while F3
      // with the text Help gives Help.
      aResources.AddXmString(XmNacceleratorText, aLabel.TheAcceleratorText.IsEmpty() ? key : aLabel.TheAcceleratorText);
    }
    if (aLabel.TheMnemonic != 0)
      aResources.Add(XmNmnemonic, static_cast<KeySym>(static_cast<unsigned char>(aLabel.TheMnemonic)));
  },
  {
    WEX_FIELD(TheLabelText).Key("labelString").Res(XmNlabelString, WexAs::XmString),
    WEX_FIELD(TheLabelPixmap).Key("labelPixmap"),
    WEX_FIELD(TheLabelInsensPixmap).Key("labelInsensitivePixmap").Since(3),
    WEX_FIELD(TheUpdateCB).Key("LabelUpdateCB"),
    WEX_FIELD(ThePixmapCB).Key("PixmapUpdateCB").Since(4),
    WEX_FIELD(TheAlignment).Default(1).Key("alignment", &AlignmentWords).Res(XmNalignment, WexAs::UChar),
    WEX_FIELD(TheRecomputeSize).Default(true).Key("recomputeSize").Res(XmNrecomputeSize, WexAs::Flag),
    WEX_FIELD(TheFontList).Key("fontList").Res(XmNfontList, WexAs::Font).Since(1),
    WEX_FIELD(TheAccelerator).Key("accelerator").Since(2),
    WEX_FIELD(TheAcceleratorText).Key("acceleratorText").Since(2),
    WEX_FIELD(TheMnemonic).Key("mnemonic").Since(2),
  })

void WexDescrXmLabel::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmLabel", aParent, aOut);
}

bool WexDescrXmLabel::InitWidget(WexHandle& aWidget)
{
  WexDescrXmPrimitive::InitWidget(aWidget);
  WexIfWidgetOf<WexWidXmLabelWexHandle>(aWidget, [this](auto& aLabel) {
    // Each setter is called only for a value that was given, so an empty field leaves the widget's
    // own state alone.
    if (!TheUpdateCB.IsEmpty())
      aLabel->SetLabelUpdateCB(TheUpdateCB);
    if (!TheLabelPixmap.IsEmpty())
      aLabel->SetLabelPixmap(TheLabelPixmap);
    if (!TheLabelInsensPixmap.IsEmpty())
      aLabel->SetLabelInsensitivePixmap(TheLabelInsensPixmap);
    if (!ThePixmapCB.IsEmpty())
      aLabel->SetPixmapUpdateCB(ThePixmapCB);
  });
  return true;
}
