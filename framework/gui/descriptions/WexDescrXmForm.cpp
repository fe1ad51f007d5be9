/*
 * Describes the form without fields of its own, yet writes its own record level and version around
 * the base's; creation differs from the bulletin board's only in the widget type.
 */
#include "WexDescrXmForm.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmForm, WexDescrXmBulletinBoard);

void WexDescrXmForm::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmForm");
  WexDescrXmBulletinBoard::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.EndClass();
}

void WexDescrXmForm::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmForm", aParent, aOut);
}
