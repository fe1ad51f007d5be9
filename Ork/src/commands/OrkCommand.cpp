/*
 * Gives commands their default help texts and turns a rule's answer into a command result.
 */
#include "OrkCommand.h"

#include "OrkIof.h"
#include "OrkRefusal.h"

OrkCommand::~OrkCommand() = default;

const char* OrkCommand::Help()
{
  return "No help available.";
}

const char* OrkCommand::LongHelp()
{
  return nullptr;
}

int OrkCommand::Answer(const OrkRefusal& aRefusal)
{
  if (aRefusal.IsOk())
    return Done;
  OrkIofPrintf("%s\n", static_cast<const char*>(aRefusal.Text()));
  return Failed;
}
