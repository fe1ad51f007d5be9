/*
 * Ties the composite view to GetObjectsCB, stored as TheGetObjectsCB.
 */
#include "WexDescrViewComposite.h"

#include "WexViewComposite.h"

#include "OrkPersProvider.h"

WEX_DESCR_VIEW_DEFINE(WexDescrViewComposite, WexViewComposite, "GetObjectsCB", "TheGetObjectsCB")
