// The typed handle of associable objects, declared on its own because the
// association tables hand out such handles before the class is complete.
#ifndef ORKASSOCIABLEORKHANDLE_H
#define ORKASSOCIABLEORKHANDLE_H

#include "OrkNameable.h"

ORK_DECLARE_HANDLE(OrkAssociable, OrkNameableOrkHandle);

#endif
