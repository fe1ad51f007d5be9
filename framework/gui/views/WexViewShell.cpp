/*
 * The title callback arrives through TakeUpdateCB() or directly, is resolved at once, and is
 * called by Update() to set the shell's title.
 */
#include "WexViewShell.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexWidShell.h"

WEX_PROVIDER(WexViewShell)

void WexViewShell::SetTitleUpdateCB(const WexCBDescr& aCallback)
{
  TheTitleCB.Copy(aCallback);
  // The look-up goes through the view's wrapper, which must be set by now.
  TheTitleCB.SetCallback(ResolveCallback(TheTitleCB.GetName()));
}

bool WexViewShell::TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  static const WexUpdateSetter<WexViewShell> setters[] = {{WexUpdateCB::Title, &WexViewShell::SetTitleUpdateCB}};
  // Kinds not in the table are offered to the base class, whose answer is returned.
  return WexTakeUpdateCB(*this, setters, aKind, aCallback) || WexView::TakeUpdateCB(aKind, aCallback);
}

void WexViewShell::Update()
{
  WexHandle held;
  GetWidget(held);
  WexWidShellWexHandle shell;
  shell.AssignIfOfType(held);
  // An unresolved callback or a widget that is no shell leaves the title as it stands.
  if (!TheTitleCB.IsResolved() || shell.IsNull())
    return;
  WexCBArgs args;
  TheTitleCB.FillArgs(args);
  TheTitleCB.GetCallback()->Call(args);
  OrkDString title;
  args.GetValue(title);
  shell->SetTitle(title);
}
