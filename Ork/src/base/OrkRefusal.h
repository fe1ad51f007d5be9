// What a rule answers to a change: ok, or refused with the words the user
// reads. The rules in the models return one; each front end turns it into
// its own form once: the command mode prints the words and fails the
// command (OrkCommand::Answer), the windows show them in the error dialog
// (WexRefusalStatus, through TykSetStatus or WexWrp::ShowRefusal), the web
// answers with an error page that holds them (CgiCmdProcessor::Refuse).
#ifndef ORKREFUSAL_H
#define ORKREFUSAL_H

#include "OrkDString.h"
#include "OrkMonitor.h"

class OrkRefusal
{
public:
  // Ok.
  OrkRefusal() : TheRefused(false) {}
  // Refused with the text as it stands, a sentence of its own; a control
  // character in it (of a text it quotes) is written as 0xNN, so that none
  // reaches a terminal, a dialog or a page raw.
  static OrkRefusal Because(const OrkDString& aText);
  static OrkRefusal Format(const char* aFormat, ...) ORK_PRINTF(1, 2);

  bool IsOk() const { return !TheRefused; }
  bool IsRefused() const { return TheRefused; }
  // Empty when ok.
  const OrkDString& Text() const { return TheText; }

private:
  bool TheRefused;
  OrkDString TheText;
};

#endif
