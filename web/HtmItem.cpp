/*
 * Defines the virtual destructor through which HtmComposite deletes children of any element type.
 */
#include "HtmItem.h"

HtmItem::~HtmItem() {}
