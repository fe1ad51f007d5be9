/*
 * Shows a text or a picture on a Motif label by setting the content together with XmNlabelType,
 * which decides which of the two is drawn. A picture that fails to load leaves the label on its
 * text. Update callbacks are not kept here but go through PassLabelCB to the view.
 */
#include "WexWidXmLabel.h"

#include "WexCBDescr.h"
#include "WexMonitor.h"
#include "WexPixmap.h"
#include "WexProvider.h"
#include "WexViewBase.h"

#include <Xm/Label.h>

WEX_PROVIDER(WexWidXmLabel)

void WexWidXmLabel::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmLabelWidgetClass, aParent);
}

void WexWidXmLabel::SetLabelString(const char* aText)
{
  // Motif copies the string; ours is freed at once.
  XmString text = WexCreateXmString(aText);
  XtVaSetValues(RequireWidget(), XmNlabelString, text, XmNlabelType, XmSTRING, nullptr);
  XmStringFree(text);
}

// Changes the type alone, so the text that appears is the XmNlabelString already set.
void WexWidXmLabel::UseLabelString()
{
  SetResource(XmNlabelType, XmSTRING);
}

void WexWidXmLabel::SetPixmap(const char* aResource, const OrkDString& aIcon)
{
  WexHandle self;
  Pixmap pixmap = WexPixmap::Get(This(self), aIcon);
  if (pixmap) {
    XtVaSetValues(RequireWidget(), aResource, pixmap, XmNlabelType, XmPIXMAP, nullptr);
  } else {
    WexError("Not able to load pixmap %s.", static_cast<const char*>(aIcon));
    UseLabelString();
  }
}

void WexWidXmLabel::SetLabelPixmap(const OrkDString& aIcon)
{
  SetPixmap(XmNlabelPixmap, aIcon);
}

// The label type is shared by both pictures, so this call also switches the sensitive label from
// text to picture.
void WexWidXmLabel::SetLabelInsensitivePixmap(const OrkDString& aIcon)
{
  SetPixmap(XmNlabelInsensitivePixmap, aIcon);
}

void WexWidXmLabel::PassLabelCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  // The view must exist before this call, as a callback that finds none is not kept here for
  // later.
  if (!PassUpdateCB(aKind, aCallback))
    WexError("Label %s has no label view.", static_cast<const char*>(Name()));
}

void WexWidXmLabel::SetLabelUpdateCB(const WexCBDescr& aCallback)
{
  PassLabelCB(WexUpdateCB::Label, aCallback);
}

void WexWidXmLabel::SetPixmapUpdateCB(const WexCBDescr& aCallback)
{
  PassLabelCB(WexUpdateCB::Pixmap, aCallback);
}
