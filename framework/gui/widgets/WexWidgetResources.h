// The Xt argument list of one widget creation, with the compound strings it
// made for it; the limits are fixed so that a description that would pass
// more is a programming error, not a silent cut.
#ifndef WEXWIDGETRESOURCES_H
#define WEXWIDGETRESOURCES_H

#include <Xm/Xm.h>

const int WexMaxResources = 100;
// A compound string of text kept in ISO-8859-1, in the charset of the
// program's locale (UTF-8 in a UTF-8 locale); the caller frees it.
XmString WexCreateXmString(const char* aText);

// A file-selection box with its title and all its texts passes twelve.
const int WexMaxXmStrings = 16;

class WexWidgetResources
{
public:
  WexWidgetResources() = default;
  ~WexWidgetResources();
  WexWidgetResources(const WexWidgetResources&) = delete;
  WexWidgetResources& operator=(const WexWidgetResources&) = delete;

  void Add(const char* aName, XtArgVal aValue);
  // A compound string of the text (WexCreateXmString), owned here.
  void AddXmString(const char* aName, const char* aText);
  ArgList Args() { return TheArgs; }
  Cardinal Count() const { return TheCount; }

private:
  Arg TheArgs[WexMaxResources];
  Cardinal TheCount = 0;
  XmString TheXmStrings[WexMaxXmStrings];
  int TheXmStringCount = 0;
};

#endif
