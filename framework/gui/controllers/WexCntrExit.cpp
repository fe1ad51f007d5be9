/*
 * Offers callbacks that end the program or act on the tool this controller belongs to. FindTool
 * climbs from the controller's widget through the parent views to the topmost one, whose widget
 * stands for the tool. Exits are queued as delayed actions, while closing and iconifying act on
 * that widget at once.
 */
#include "WexCntrExit.h"

#include "WexCallback.h"
#include "WexMgrAction.h"
#include "WexProvider.h"
#include "WexToolHost.h"
#include "WexView.h"
#include "WexWidCore.h"

WEX_PROVIDER(WexCntrExit)

WexCntrExit::WexCntrExit()
{
  WEX_CALLBACKS(WexCntrExit,
    WEX_ON("WexExitProgram", ExitProgram),
    WEX_ON("WexExitTool", ExitTool),
    WEX_ON("WexForceExitTool", ForceExitTool),
    WEX_ON("WexCloseTool", CloseTool),
    WEX_ON("WexIconify", Iconify),
    WEX_ON("WexPopdownDialog", PopdownDialogCB));
}

void WexCntrExit::ExitProgram(WexCBArgs&)
{
  WexMgrActionExitProgWexHandle action;
  action.Create();
  action->SetAsked();
  WexTools()->AddDelayedAction(action);
}

bool WexCntrExit::FindTool(WexHandle& aOut)
{
  aOut.Release();
  WexHandle widgetHandle, view;
  GetWidget(widgetHandle);
  if (widgetHandle.IsNull())
    return false;
  WexWidCoreWexHandle widget = widgetHandle;
  widget->GetView(view);
  // Stops at the view without a parent, so a callback fired deep inside a dialog or pane still
  // reaches the top widget.
  while (!view.IsNull() && view->HasParent()) {
    WexHandle parent;
    view->GetParent(parent);
    view = parent;
  }
  WexViewWexHandle top = view;
  if (!top.IsNull())
    top->GetWidget(aOut);
  return !aOut.IsNull();
}

void WexCntrExit::QueueClose(bool aForced)
{
  WexHandle tool;
  // Without a widget or top view nothing is queued, and the request is dropped silently.
  if (!FindTool(tool))
    return;
  WexMgrActionCloseToolWexHandle action;
  action.Create();
  action->SetTool(tool);
  if (aForced)
    action->SetForced();
  WexTools()->AddDelayedAction(action);
}

void WexCntrExit::ExitTool(WexCBArgs&)
{
  QueueClose(false);
}

void WexCntrExit::ForceExitTool(WexCBArgs&)
{
  QueueClose(true);
}

void WexCntrExit::CloseTool(WexCBArgs&)
{
  WexHandle tool;
  // Only unmaps the widget; unlike ExitTool it queues no close action.
  if (FindTool(tool))
    WexWidCoreWexHandle(tool)->Unmap();
}

void WexCntrExit::Iconify(WexCBArgs&)
{
  WexHandle tool;
  if (FindTool(tool))
    WexWidCoreWexHandle(tool)->Iconify();
}
