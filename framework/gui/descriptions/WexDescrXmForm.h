// Descriptions of the Motif form (a composite whose children are placed by
// their form attachments) and of the Motif label with its text.
#ifndef WEXDESCRXMFORM_H
#define WEXDESCRXMFORM_H

#include "WexDescrCore.h"

class WexDescrXmForm : public WexDescrComposite
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  // Its own widget first, initialised, then the children under it.
  void Create(WexHandle& aParent, WexHandle& aOut) override;
};

ORK_DECLARE_HANDLE(WexDescrXmForm, WexDescrCompositeOrkHandle);

class WexDescrXmLabel : public WexDescrCore
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  // The core keys and "labelString".
  bool ReadSource(QamLexStream& aStream) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void FillResources(WexWidgetResources& aResources) override;

private:
  OrkDString TheLabel;
};

ORK_DECLARE_HANDLE(WexDescrXmLabel, WexDescrCoreOrkHandle);

// Makes the widget of the type under the parent with the description's
// resources; out stays null when no Xt widget came of it.
void WexCreateDescribedWidget(WexDescrCore& aDescr, const char* aWidgetType, WexHandle& aParent,
                              WexHandle& aOut);

#endif
