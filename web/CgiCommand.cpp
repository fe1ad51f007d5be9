/*
 * Holds the defaults of web commands: each needs a login unless it overrides IsPublic.
 */
#include "CgiCommand.h"

CgiCommand::~CgiCommand() {}

bool CgiCommand::IsPublic() const
{
  return false;
}
