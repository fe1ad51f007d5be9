#include "WexTextDrawCache.h"

#include <X11/IntrinsicP.h>
#include <X11/CompositeP.h>

struct _XftDraw;

// Motif's own cache of drawing contexts by window; a window without one is
// given one, which goes at once.
extern "C" {
_XftDraw* _XmXftDrawCreate(Display* aDisplay, Window aWindow);
void _XmXftDrawDestroy(Display* aDisplay, Window aWindow, _XftDraw* aDraw);
}

namespace {
void Forget(Widget aWidget)
{
  if (!XtIsWidget(aWidget))
    return;
  if (XtIsRealized(aWidget)) {
    Display* display = XtDisplay(aWidget);
    Window window = XtWindow(aWidget);
    _XmXftDrawDestroy(display, window, _XmXftDrawCreate(display, window));
  }
  for (Cardinal i = 0; i < aWidget->core.num_popups; i++)
    Forget(aWidget->core.popup_list[i]);
  if (XtIsComposite(aWidget)) {
    CompositeWidget composite = reinterpret_cast<CompositeWidget>(aWidget);
    for (Cardinal i = 0; i < composite->composite.num_children; i++)
      Forget(composite->composite.children[i]);
  }
}

// Called when XtDestroyWidget starts, before any window is destroyed.
void WidgetDestroyed(Widget, XtPointer, XtPointer aCallData)
{
  auto* data = static_cast<XtDestroyHookDataRec*>(aCallData);
  if (data && data->widget)
    Forget(data->widget);
}
} // namespace

void WexTextDrawCache::Install(Display* aDisplay)
{
  XtAddCallback(XtHooksOfDisplay(aDisplay), XtNdestroyHook, WidgetDestroyed, nullptr);
}
