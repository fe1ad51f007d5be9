/*
 * Presents the person library as a list window and prints its phone list. The static PhoneListText
 * builds the text, so the person editor can use it too; CreatePhoneList wraps it in a transaction
 * and opens the result.
 */
#include "OrkTransaction.h"
#include "TykWrpLibPerson.h"

#include "OrkDate.h"
#include "OrkSortArray.h"
#include "OrkUtil.h"
#include "TykActCreateTimeSheet.h"
#include "TykActPhoneList.h"
#include "TykMdlPerson.h"
#include "TykToolUtil.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpLibPerson)

TykWrpLibPerson::TykWrpLibPerson()
{
  InitLibProtocol("TykWrpPerson");
  WEX_CALLBACKS(TykWrpLibPerson, WEX_ON("TykCreatePhoneList", CreatePhoneList));
}

void TykWrpLibPerson::AttachOwnModel()
{
  TykAttachLibrary(*this, TykMdlPerson::GetPersonLib);
}

OrkRefusal TykWrpLibPerson::CheckNewItemName(const OrkDString& aName)
{
  return TykMdlPerson::MayAdd(aName);
}

void TykWrpLibPerson::PhoneListText(OrkDString& aOut)
{
  OrkDString organisation, now;
  TykActCreateTimeSheet::OrganisationName(organisation);
  OrkDate date;
  date.SetNow();
  date.Format(now);
  // The empty string under %23s yields 23 blanks, which indent the title.
  aOut.Format(" %s\n%23s                P H O N E L I S T            %s\n\n", static_cast<const char*>(organisation), "",
              static_cast<const char*>(now));
  aOut += " Name                                Phone Office       Private   E-mail\n";
  aOut += " ===========================================================================================\n";
  OrkDStringOrkSortArray lines;
  TykActPhoneList phones;
  // The action gets a pointer to the local array and fills it during the walk over the library, so
  // the array has to outlive that walk.
  phones.SetList(&lines);
  WexModelOrkHandle library;
  TykMdlPerson::GetPersonLib(library);
  library->ForEachLibItem(phones);
  lines.Sort(OrkUtilCompareAscending);
  for (int i = 0; i < lines.Size(); i++) {
    aOut += " ";
    aOut += lines[i];
    aOut += "\n";
  }
}

void TykWrpLibPerson::CreatePhoneList(WexCBArgs&)
{
  WexModelOrkHandle model;
  GetModel(model);
  // The model only tells whether the window is bound; the persons listed come from GetPersonLib.
  if (model.IsNull())
    return;
  OrkTransaction transaction(ModelDatabase());
  OrkDString text;
  PhoneListText(text);
  TykOpenReport(text, "PhoneList", "txt");
  CommitChange(transaction);
}
