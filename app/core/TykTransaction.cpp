/*
 * Starts a transaction in the constructor and commits it in the destructor.
 */
#include "TykTransaction.h"

#include "OrkDatabase.h"
#include "TykUtil.h"

TykTransaction::TykTransaction()
{
  TykTimeDB.StartTransaction();
}

TykTransaction::~TykTransaction()
{
  TykTimeDB.CommitTransaction();
}
