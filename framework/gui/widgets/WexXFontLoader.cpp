// Loads the X fonts of the framework's font models on the tool manager's
// display as Motif font lists; the loader is installed during static
// initialisation.
#include "WexXFontLoader.h"

#include "WexTextFont.h"
#include "WexToolHost.h"

#include <X11/Xresource.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
bool LocaleNeedsFontSets()
{
  return MB_CUR_MAX > 1;
}

// The base names of the font set of a font: the font itself, which draws
// the characters of its charset as the plain font does, then its family in
// every charset ("-*-helvetica-...-12-*-*-*-*-*-*-*" for a helvetica of
// ISO-8859-1), for a character typed beyond it. A name that is no full X
// font name (an alias such as "fixed") stands alone.
std::string FontSetBaseNames(const std::string& aFontName)
{
  const int fields = 14;
  std::string::size_type registry = std::string::npos;
  int hyphens = 0;
  for (std::string::size_type i = 0; i < aFontName.size(); i++)
    if (aFontName[i] == '-' && ++hyphens == fields - 1)
      registry = i;
  if (aFontName.empty() || aFontName[0] != '-' || hyphens != fields)
    return aFontName;
  return aFontName + "," + aFontName.substr(0, registry + 1) + "*-*";
}

XmFontList LoadFontSet(Display* aDisplay, const char* aFontName)
{
  char** missing = nullptr;
  int missingCount = 0;
  char* drawnForMissing = nullptr;
  // A charset of the locale that no font of the family has is no fault: the
  // characters kept are those of ISO-8859-1.
  XFontSet fonts =
    XCreateFontSet(aDisplay, FontSetBaseNames(aFontName).c_str(), &missing, &missingCount, &drawnForMissing);
  if (missing)
    XFreeStringList(missing);
  if (!fonts)
    return nullptr;
  XmFontListEntry entry = XmFontListEntryCreate(const_cast<char*>(XmFONTLIST_DEFAULT_TAG), XmFONT_IS_FONTSET, fonts);
  XmFontList list = XmFontListAppendEntry(nullptr, entry);
  XmFontListEntryFree(&entry);
  return list;
}

void* LoadXFont(const char* aFontName)
{
  return WexLoadFontList(WexTools() ? WexTools()->GetDisplay() : nullptr, aFontName);
}

struct RegisterLoader {
  RegisterLoader() { WexSetFontLoader(LoadXFont); }
} TheLoaderRegistration;

// The first font set of the list, null when it holds none.
XFontSet FirstFontSet(XmFontList aFonts)
{
  XmFontContext context;
  if (!aFonts || !XmFontListInitFontContext(&context, aFonts))
    return nullptr;
  XFontSet found = nullptr;
  while (XmFontListEntry entry = XmFontListNextEntry(context)) {
    XmFontType type;
    XtPointer font = XmFontListEntryGetFont(entry, &type);
    if (type == XmFONT_IS_FONTSET) {
      found = static_cast<XFontSet>(font);
      break;
    }
  }
  XmFontListFreeFontContext(context);
  return found;
}

// Motif counts a column of a font set as wide as the widest glyph of the
// set, a column of a plain font as wide as its "0": the columns of a text
// in a font set are counted again, so that it takes the width it has with
// the plain font, and it keeps its width where that was given.
void FitColumnsToFontSet(Widget aText, bool aKeepWidth)
{
  XmFontList fonts = nullptr;
  short columns = 0;
  Dimension width = 0;
  XtVaGetValues(aText, XmNfontList, &fonts, XmNcolumns, &columns, XmNwidth, &width, nullptr);
  XFontSet set = FirstFontSet(fonts);
  if (!set || columns <= 0)
    return;
  const int widest = XExtentsOfFontSet(set)->max_logical_extent.width;
  const int digit = XmbTextEscapement(set, "0", 1);
  if (digit <= 0 || widest <= digit)
    return;
  // The nearest whole number of the widest glyphs: within half a glyph of
  // the width with the plain font.
  const int fitted = std::max(1, (columns * digit + widest / 2) / widest);
  // The new columns size the text anew.
  XtVaSetValues(aText, XmNcolumns, static_cast<short>(fitted), nullptr);
  if (aKeepWidth)
    XtVaSetValues(aText, XmNwidth, width, nullptr);
}

bool HasArg(ArgList aArgs, Cardinal aCount, const char* aName)
{
  for (Cardinal i = 0; i < aCount; i++)
    if (strcmp(aArgs[i].name, aName) == 0)
      return true;
  return false;
}

// Every text made on the display, the framework's and those Motif makes
// inside its own widgets (the text of a selection or a file box), is
// fitted, unless it was given a width alone, from which Motif counts its
// columns itself.
void FitCreatedText(Widget, XtPointer, XtPointer aCall)
{
  const XtCreateHookDataRec* created = static_cast<XtCreateHookDataRec*>(aCall);
  if (strcmp(created->type, XtHcreate) != 0 || !(XmIsTextField(created->widget) || XmIsText(created->widget)))
    return;
  const bool width = HasArg(created->args, created->num_args, XmNwidth);
  if (width && !HasArg(created->args, created->num_args, XmNcolumns))
    return;
  FitColumnsToFontSet(created->widget, width);
}

// A resource that names the font list of widgets by a font.
struct FontListResource {
  std::vector<XrmBinding> bindings;
  std::vector<XrmQuark> names;
  std::string font;
};

Bool CollectFontList(XrmDatabase*, XrmBindingList aBindings, XrmQuarkList aNames, XrmRepresentation* aType,
                     XrmValue* aValue, XPointer aFound)
{
  int length = 0;
  while (aNames[length] != NULLQUARK)
    length++;
  if (length == 0 || aNames[length - 1] != XrmPermStringToQuark(XmNfontList) ||
      *aType != XrmPermStringToQuark(XmRString))
    return False;
  // A list of several fonts, tags or font sets is Motif's to read.
  std::string font(static_cast<const char*>(aValue->addr));
  if (font.find_first_of(",=:") != std::string::npos)
    return False;
  FontListResource resource;
  resource.bindings.assign(aBindings, aBindings + length);
  resource.names.assign(aNames, aNames + length + 1);
  resource.font = font;
  reinterpret_cast<std::vector<FontListResource>*>(aFound)->push_back(resource);
  return False;
}
} // namespace

XmFontList WexLoadFontList(Display* aDisplay, const char* aFontName)
{
  if (!aDisplay)
    return nullptr;
  if (LocaleNeedsFontSets())
    return LoadFontSet(aDisplay, aFontName);
  XFontStruct* font = XLoadQueryFont(aDisplay, aFontName);
  if (!font)
    return nullptr;
  return XmFontListCreate(font, const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
}

// A resource is replaced by the font list itself, which the toolkit hands
// to the widgets as it is: its converter would make the same font set, but
// warn of each charset of the locale that the family lacks.
void WexPrepareFontsForLocale(Display* aDisplay)
{
  if (!LocaleNeedsFontSets())
    return;
  XtAddCallback(XtHooksOfDisplay(aDisplay), XtNcreateHook, FitCreatedText, nullptr);
  XrmDatabase database = XtDatabase(aDisplay);
  std::vector<FontListResource> found;
  XrmQuark everywhere[] = {NULLQUARK};
  XrmEnumerateDatabase(database, everywhere, everywhere, XrmEnumAllLevels, CollectFontList,
                       reinterpret_cast<XPointer>(&found));
  for (FontListResource& resource : found) {
    // Loaded once for the run: widgets copy the list they are given, and
    // the database keeps a copy of the value.
    XmFontList fonts = WexLoadFontList(aDisplay, resource.font.c_str());
    if (!fonts)
      continue;
    XrmValue value;
    value.size = sizeof(fonts);
    value.addr = reinterpret_cast<XPointer>(&fonts);
    XrmQPutResource(&database, resource.bindings.data(), resource.names.data(), XrmPermStringToQuark(XmRFontList),
                    &value);
  }
}
