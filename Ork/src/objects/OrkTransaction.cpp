#include "OrkTransaction.h"

#include "OrkDatabase.h"

OrkTransaction::OrkTransaction(OrkDatabase* aDatabase)
  : TheDatabase(aDatabase != nullptr && aDatabase->IsOpen() ? aDatabase : nullptr), TheStartCount(0),
    TheEndedFlag(false), TheCommittedFlag(false)
{
  if (TheDatabase == nullptr)
    return;
  TheDatabase->StartTransaction();
  TheStartCount = TheDatabase->ChangeCount();
}

OrkTransaction::OrkTransaction(OrkDatabase* aDatabase, ReadsOnly) : OrkTransaction(aDatabase)
{
  if (TheDatabase == nullptr)
    return;
  TheDatabase->BeginReadingWalk();
  TheReadingWalkFlag = true;
}

OrkTransaction::~OrkTransaction()
{
  if (TheReadingWalkFlag)
    TheDatabase->EndReadingWalk();
  if (TheDatabase == nullptr || TheEndedFlag)
    return;
  if (TheDatabase->ChangeCount() == TheStartCount)
    TheDatabase->LeaveTransaction();
  else
    TheDatabase->AbandonTransaction();
}

bool OrkTransaction::HasChanged() const
{
  return TheDatabase != nullptr && TheDatabase->ChangeCount() != TheStartCount;
}

bool OrkTransaction::Commit()
{
  if (TheEndedFlag)
    return TheCommittedFlag;
  TheEndedFlag = true;
  // A change to a database opened read-only never reaches the file: it is
  // refused (said once, by the outermost transaction) and undone, as a
  // change that cannot be stored is.
  if (TheDatabase != nullptr && TheDatabase->IsReadOnly() && TheDatabase->ChangeCount() != TheStartCount) {
    if (TheDatabase->TransactionLevel() == 1)
      TheDatabase->CheckWritable("store a change");
    TheDatabase->AbandonTransaction();
    return TheCommittedFlag = false;
  }
  TheCommittedFlag = TheDatabase == nullptr || TheDatabase->CommitTransaction();
  return TheCommittedFlag;
}
