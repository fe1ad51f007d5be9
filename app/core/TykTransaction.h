// One transaction on the time database for the life of the object: every
// command and dump brackets its work in one, and commits whichever way it
// ends.
#ifndef TYKTRANSACTION_H
#define TYKTRANSACTION_H

class TykTransaction
{
public:
  TykTransaction();
  ~TykTransaction();

private:
  TykTransaction(const TykTransaction&) = delete;
  TykTransaction& operator=(const TykTransaction&) = delete;
};

#endif
