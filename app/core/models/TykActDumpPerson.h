// Writes a person block: "TykMdlPerson" with the login as its text. The
// password hash and the web flag are written only as TykActsForTheDataOwner
// allows when the action is made; LeftOut counts the persons that had one
// left out, and LeftOutNote is the line that says so.
#ifndef TYKACTDUMPPERSON_H
#define TYKACTDUMPPERSON_H

#include "TykActDump.h"

class TykActDumpPerson : public TykActDump
{
public:
  TykActDumpPerson();
  ~TykActDumpPerson() override;

  int LeftOut() const { return TheLeftOut; }
  static const char* const LeftOutNote;

protected:
  void Write(OrkHandle& aObj) override;

private:
  bool TheSecretsFlag;
  int TheLeftOut = 0;
};

#endif
