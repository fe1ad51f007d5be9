#include "WexWidXmLabel.h"

#include "WexCBDescr.h"
#include "WexMonitor.h"
#include "WexPixmap.h"
#include "WexProvider.h"
#include "WexViewXmLabel.h"

#include <Xm/Label.h>

WEX_PROVIDER(WexWidXmLabel)

void WexWidXmLabel::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  CreateWidget(aResources, aName, xmLabelWidgetClass, aParent);
}

void WexWidXmLabel::SetLabelString(const char* aText)
{
  // Motif copies the string; ours is freed at once.
  XmString text = XmStringCreateLocalized(const_cast<char*>(aText));
  XtVaSetValues(RequireWidget(), XmNlabelString, text, XmNlabelType, XmSTRING, nullptr);
  XmStringFree(text);
}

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

void WexWidXmLabel::SetLabelInsensitivePixmap(const OrkDString& aIcon)
{
  SetPixmap(XmNlabelInsensitivePixmap, aIcon);
}

bool WexWidXmLabel::GetLabelView(WexHandle& aOut)
{
  WexHandle held;
  GetView(held);
  aOut.AssignIfOfType(held);
  if (aOut.IsNull())
    WexError("Label %s has no label view.", static_cast<const char*>(Name()));
  return !aOut.IsNull();
}

void WexWidXmLabel::SetLabelUpdateCB(const WexCBDescr& aCallback)
{
  WexViewXmLabelWexHandle view;
  if (GetLabelView(view))
    view->SetLabelUpdateCB(aCallback);
}

void WexWidXmLabel::SetPixmapUpdateCB(const WexCBDescr& aCallback)
{
  WexViewXmLabelWexHandle view;
  if (GetLabelView(view))
    view->SetPixmapUpdateCB(aCallback);
}
