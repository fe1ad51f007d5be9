// Brackets the tool manager's work that reads descriptions from the setup
// database.
#ifndef WEXSETUPTRANSACTION_H
#define WEXSETUPTRANSACTION_H

#include "WexAppManager.h"

#include "OrkTransaction.h"

class WexSetupTransaction : public OrkTransaction
{
public:
  WexSetupTransaction() : OrkTransaction(WexGetSetupDatabase()) {}
};

#endif
