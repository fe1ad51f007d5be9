/*
 * Gives the pixmap of a named icon drawn for a widget's background, reusing one made earlier where
 * it can. Get searches the cache by name and background; on a miss it makes a new object and loads
 * it from the built-in picture or from a file. Both loaders run the same steps: Prepare notes the
 * screen and background, FillAttributes builds the Xpm request from them, and Finish turns the Xpm
 * result into TheLoaded. Get appends to the cache only after a load succeeded.
 */
#include "WexPixmap.h"

#include "WexArrays.h"
#include "WexIcon.h"
#include "WexProvider.h"
#include "WexWidCore.h"

#include "OrkUtil.h"

#include <X11/xpm.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <memory>

WEX_PROVIDER(WexPixmap)

namespace {
WexHandleOrkTmpArray& Cache()
{
  // Built at the first call, so it does not depend on the order in which other files' statics are
  // set up.
  static WexHandleOrkTmpArray cache;
  return cache;
}

Pixel BackgroundOf(Widget aWidget)
{
  // Stays 0 when the widget has no background resource, since Xt then leaves the variable
  // untouched.
  Pixel background = 0;
  XtVaGetValues(aWidget, XmNbackground, &background, nullptr);
  return background;
}
} // namespace

// Runs first in both loaders, because FillAttributes reads TheBackground and the Xpm calls read
// TheScreen.
Widget WexPixmap::Prepare(const OrkDString& aName, WexHandle& aWidget)
{
  WexWidCoreWexHandle widget = aWidget;
  Widget xtWidget = widget->GetWidget();
  if (TheLoaded)
    XmDestroyPixmap(TheScreen, ThePixmap);
  TheLoaded = false;
  ThePixmap = 0;
  TheScreen = XtScreen(xtWidget);
  TheBackground = BackgroundOf(xtWidget);
  TheName = aName;
  return xtWidget;
}

// The untyped parameters keep the Xpm types out of the header. The attributes keep a pointer to
// the symbol, so the caller's symbol must live until the Xpm call returns.
void WexPixmap::FillAttributes(void* aAttributes, void* aSymbol)
{
  XpmAttributes* attributes = static_cast<XpmAttributes*>(aAttributes);
  XpmColorSymbol* symbol = static_cast<XpmColorSymbol*>(aSymbol);
  // A null name with the value "none" makes Xpm match by colour value, so transparent pixels are
  // drawn in TheBackground.
  symbol->name = nullptr;
  symbol->value = const_cast<char*>("none");
  symbol->pixel = TheBackground;
  attributes->colorsymbols = symbol;
  attributes->numsymbols = 1;
  // So wide a tolerance lets Xpm take a near colour when the colormap has no room for the exact
  // one.
  attributes->closeness = 999999;
  // Xpm reads just the fields named in the mask; the rest of the caller's structure is
  // uninitialized.
  attributes->valuemask = XpmColorSymbols | XpmCloseness;
}

bool WexPixmap::Finish(int aXpmResult)
{
  TheLoaded = aXpmResult == XpmSuccess;
  return TheLoaded;
}

bool WexPixmap::ReadFile(const OrkDString& aName, WexHandle& aWidget)
{
  Widget widget = Prepare(aName, aWidget);
  const char* iconPath = getenv("ICONPATH");
  OrkDString path;
  if (!OrkUtilFindFile(path, iconPath ? iconPath : "%I", 'I', static_cast<const char*>(aName), 0))
    path = aName;
  XpmAttributes attributes;
  XpmColorSymbol symbol;
  FillAttributes(&attributes, &symbol);
  return Finish(XpmReadFileToPixmap(XtDisplay(widget), RootWindowOfScreen(TheScreen),
                                    const_cast<char*>(static_cast<const char*>(path)), &ThePixmap, &TheMask,
                                    &attributes));
}

bool WexPixmap::CreateFromData(const OrkDString& aName, const char* const* aData, WexHandle& aWidget)
{
  Widget widget = Prepare(aName, aWidget);
  XpmAttributes attributes;
  XpmColorSymbol symbol;
  FillAttributes(&attributes, &symbol);
  return Finish(XpmCreatePixmapFromData(XtDisplay(widget), RootWindowOfScreen(TheScreen),
                                        const_cast<char**>(aData), &ThePixmap, &TheMask, &attributes));
}

Pixmap WexPixmap::Get(WexHandle& aWidget, const OrkDString& aName)
{
  WexWidCoreWexHandle widget = aWidget;
  Pixel background = BackgroundOf(widget->GetWidget());
  WexHandleOrkTmpArray& cache = Cache();
  for (int i = 0; i < cache.Size(); i++) {
    WexPixmapWexHandle cached = cache[i];
    // The background is part of the key: one icon on a grey and on a blue widget takes two
    // entries.
    if (!cached.IsNull() && aName == cached->Name() && cached->Background() == background)
      return cached->GetPixmap();
  }
  WexPixmapWexHandle pixmap;
  pixmap.Create();
  bool made;
  if (WexIconFactory::Exists(aName)) {
    // The icon is needed only while the pixmap is made and goes at the end of this block.
    std::unique_ptr<WexIcon> icon(WexIconFactory::GetIcon(aName));
    made = pixmap->CreateFromData(aName, icon->GetData(), aWidget);
  } else {
    made = pixmap->ReadFile(aName, aWidget);
  }
  if (!made) {
    // A failure is not remembered, so the next call with this name tries the load again.
    pixmap.Delete();
    return 0;
  }
  cache.Append(pixmap);
  return pixmap->GetPixmap();
}

void WexPixmap::ClearCache()
{
  // A later Get finds nothing here and loads its icon anew.
  Cache().SetSize(0);
}
