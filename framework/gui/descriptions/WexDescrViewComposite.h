// The description of a composite view: one embedded tool per model its callback answers.
#ifndef WEXDESCRVIEWCOMPOSITE_H
#define WEXDESCRVIEWCOMPOSITE_H

#include "WexDescrViewModels.h"

WEX_DESCR_VIEW_DECLARE(WexDescrViewComposite);

#endif
