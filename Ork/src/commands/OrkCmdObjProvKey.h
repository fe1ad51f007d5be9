// The search key of a registry lookup: a provider that only has a word.
#ifndef ORKCMDOBJPROVKEY_H
#define ORKCMDOBJPROVKEY_H

#include "OrkCmdProvider.h"

class OrkCmdObjProvKey : public OrkCmdProvider
{
public:
  explicit OrkCmdObjProvKey(const char* aWord) : TheWord(aWord) {}
  ~OrkCmdObjProvKey() override;

  const char* Name() override { return TheWord; }
  OrkCommand* New() override { return nullptr; }

private:
  const char* TheWord;
};

#endif
