// The controller of the password dialog: runs the person editor's password
// change and takes the dialog down once it succeeded. The dialog stays
// open, with the error shown and its fields emptied, when the change is
// refused or no person editor stands behind it; a field that refused its
// text (a character ISO-8859-1 lacks) keeps it and changes nothing. Either
// way the keyboard goes to the first field.
#ifndef TYKCNTRCHANGEUSERPASSWD_H
#define TYKCNTRCHANGEUSERPASSWD_H

#include "WexCntr.h"

class TykCntrChangeUserPasswd : public WexCntr
{
public:
  TykCntrChangeUserPasswd();
  WEX_TYPE_NAMES(TykCntrChangeUserPasswd, WexCntr)
  void ChangeUserPasswd(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(TykCntrChangeUserPasswd, WexCntrWexHandle);

#endif
