// Writes a person block: "TykMdlPerson" with the login as its text.
#ifndef TYKACTDUMPPERSON_H
#define TYKACTDUMPPERSON_H

#include "TykActDump.h"

class TykMdlPersonOrkHandle;

class TykActDumpPerson : public TykActDump
{
public:
  TykActDumpPerson();
  ~TykActDumpPerson() override;

  // The person's entries, each only when it holds something; the password
  // travels in its encoded form.
  static void WritePerson(QamSaveStream& aStream, TykMdlPersonOrkHandle& aPerson);

protected:
  void Write(OrkHandle& aObj) override;
};

#endif
