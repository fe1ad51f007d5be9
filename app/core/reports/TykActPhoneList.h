// The phone list: one line per person it is run over, with the name, the
// two phone numbers and the e-mail address.
#ifndef TYKACTPHONELIST_H
#define TYKACTPHONELIST_H

#include "OrkAction.h"
#include "OrkTmpArray.h"

class TykMdlPersonOrkHandle;

class TykActPhoneList : public OrkAction
{
public:
  TykActPhoneList();
  ~TykActPhoneList() override;
  // Running without a list is a programming error and stops the program.
  bool Execute(OrkHandle& aObj) override;

  // The list belongs to the caller.
  void SetList(OrkDStringOrkTmpArray* aList) { _List = aList; }

private:
  // "Surname, First name", the one of them that is set, or the login.
  static void ListName(TykMdlPersonOrkHandle& aPerson, OrkDString& aOut);

  OrkDStringOrkTmpArray* _List;
};

#endif
