// The description of a tree node: its callback answers the child models.
#ifndef WEXDESCRVIEWTREENODE_H
#define WEXDESCRVIEWTREENODE_H

#include "WexDescrViewModels.h"

WEX_DESCR_VIEW_DECLARE(WexDescrViewTreeNode);

#endif
