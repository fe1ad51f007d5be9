// The description of a composite view: the callback that answers the
// models to show and the tools the view may open for them. A widget names
// it in its "View" key.
#ifndef WEXDESCRVIEWCOMPOSITE_H
#define WEXDESCRVIEWCOMPOSITE_H

#include "WexCBDescr.h"
#include "WexDescrModel.h"

class WexDescrViewComposite : public WexDescrObject
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  // "GetObjectsCB" and "LegalTool" (may repeat); any other key is a source
  // error.
  bool ReadSource(QamLexStream& aStream) override;
  // The view with the callback (unresolved) and the legal tools in order.
  bool CreateObject(WexHandle& aOut) override;

private:
  WexCBDescr TheGetObjectsCB;
  OrkDStringOrkPersArray TheLegalTools;
};

ORK_DECLARE_HANDLE(WexDescrViewComposite, WexDescrObjectOrkHandle);

#endif
