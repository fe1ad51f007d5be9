// The description of a tree browser: its callback answers the root model.
#ifndef WEXDESCRVIEWTREEBROWSER_H
#define WEXDESCRVIEWTREEBROWSER_H

#include "WexDescrViewModels.h"

WEX_DESCR_VIEW_DECLARE(WexDescrViewTreeBrowser);

#endif
