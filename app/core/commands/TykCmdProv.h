// The command-mode commands of the time registration: each is created by
// its provider, one static instance per command, which registers itself by
// the command word before main runs.
#ifndef TYKCMDPROV_H
#define TYKCMDPROV_H

#include "OrkCmdProvider.h"

// Defines the command's help texts and its provider <Class>Prov with the
// static instance that registers it.
#define TYK_COMMAND_PROVIDER(Class, Word, HelpText, LongHelpText) \
  const char* Class::Help() { return HelpText; }                  \
  const char* Class::LongHelp() { return LongHelpText; }          \
  typedef OrkCmdProviderOf<Class> Class##Prov;                    \
  static Class##Prov The##Class##Prov(Word)

// The operations every command class declares.
#define TYK_COMMAND_OPERATIONS          \
public:                                 \
  int Execute(OrkArgs& aArgs) override; \
  const char* Help() override;          \
  const char* LongHelp() override

#endif
