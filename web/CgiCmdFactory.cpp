/*
 * Passes each factory to the processor during construction, before the derived GetName can be
 * called.
 */
#include "CgiCmdFactory.h"

#include "CgiCmdProcessor.h"

CgiCmdFactory::CgiCmdFactory()
{
  CgiCmdProcessor::AddProvider(this);
}

CgiCmdFactory::~CgiCmdFactory() {}
