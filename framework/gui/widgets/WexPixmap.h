// One X pixmap made from a built-in picture or an XPM file, for one icon
// name and one widget background (the picture's None colour takes the
// background). Pixmaps are kept for the rest of the run by the cache (Get).
#ifndef WEXPIXMAP_H
#define WEXPIXMAP_H

#include "WexObject.h"

#include "OrkDString.h"

#include <X11/Intrinsic.h>

class WexPixmap : public WexObject
{
public:
  WEX_TYPE_NAMES(WexPixmap, WexObject)

  // The file is the first pattern of ICONPATH (":"-separated, "%I" the
  // name; default "%I") that names an existing file, else the name itself.
  bool ReadFile(const OrkDString& aName, WexHandle& aWidget);
  bool CreateFromData(const OrkDString& aName, const char* const* aData, WexHandle& aWidget);
  const char* Name() const { return TheName; }
  Pixel Background() const { return TheBackground; }
  Pixmap GetPixmap() const { return ThePixmap; }
  bool IsLoaded() const { return TheLoaded; }

  // The cached pixmap of the icon for the widget's current background,
  // made from the built-in picture or the file when missing; 0 when neither
  // knows the name.
  static Pixmap Get(WexHandle& aWidget, const OrkDString& aName);
  // Forgets the cache (the tool manager's display closes).
  static void ClearCache();

private:
  // Forgets a pixmap made before and notes the widget's screen, background
  // and the name.
  Widget Prepare(const OrkDString& aName, WexHandle& aWidget);
  bool Finish(int aXpmResult);
  void FillAttributes(void* aAttributes, void* aSymbol);

  OrkDString TheName;
  Pixmap ThePixmap = 0;
  Pixmap TheMask = 0;
  Pixel TheBackground = 0;
  bool TheLoaded = false;
  Screen* TheScreen = nullptr;
};

WEX_DECLARE_HANDLE(WexPixmap, WexHandle);

#endif
