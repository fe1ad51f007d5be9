#include "CgiCommand.h"

CgiCommand::~CgiCommand() {}
