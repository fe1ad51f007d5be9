// The person list: the persons of the time database through the library
// protocol (the person editor edits the selected one) and the phone list of
// all persons.
#ifndef TYKWRPLIBPERSON_H
#define TYKWRPLIBPERSON_H

#include "WexWrp.h"

class TykWrpLibPerson : public WexWrp
{
public:
  TykWrpLibPerson();
  WEX_TYPE_NAMES(TykWrpLibPerson, WexWrp)
  // Binds the person library when the window is opened by name.
  void AttachOwnModel() override;
  // A person is admitted under a login the system could have.
  OrkRefusal CheckNewItemName(const OrkDString& aName) override;

  void CreatePhoneList(WexCBArgs& aArgs);
  // The phone list of all persons, heading included; needs a transaction
  // on the time database.
  static void PhoneListText(OrkDString& aOut);
};

WEX_DECLARE_HANDLE(TykWrpLibPerson, WexWrpWexHandle);

#endif
