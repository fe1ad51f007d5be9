#include "OrkCommand.h"

OrkCommand::~OrkCommand() = default;

const char* OrkCommand::Help()
{
  return "No help available.";
}

const char* OrkCommand::LongHelp()
{
  return nullptr;
}
