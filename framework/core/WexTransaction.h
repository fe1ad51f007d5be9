// Brackets a piece of work in a transaction on a database for the lifetime
// of the object; nothing happens for a database that is missing or closed.
#ifndef WEXTRANSACTION_H
#define WEXTRANSACTION_H

#include "OrkDatabase.h"

class WexTransaction
{
public:
  explicit WexTransaction(OrkDatabase* aDatabase)
    : TheDatabase(aDatabase && aDatabase->IsOpen() ? aDatabase : nullptr)
  {
    if (TheDatabase)
      TheDatabase->StartTransaction();
  }
  ~WexTransaction()
  {
    if (TheDatabase)
      TheDatabase->CommitTransaction();
  }
  WexTransaction(const WexTransaction&) = delete;
  WexTransaction& operator=(const WexTransaction&) = delete;

private:
  OrkDatabase* TheDatabase;
};

#endif
