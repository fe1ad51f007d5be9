/*
 * Turns every flag on, so a fresh selection leaves nothing out.
 */
#include "TykDumpSelection.h"

TykDumpSelection::TykDumpSelection()
    : TheUsers(true), TheProjects(true), TheTime(true), TheAllUsers(true)
{
}
