// The fonts of the windows for the charset of the locale. In a locale whose
// characters take more than one byte (UTF-8) Motif draws text with a plain
// font byte for byte, each byte of a character as a glyph of its own
// ("GrÃ¼ÃŸe"): text there needs a font set, which draws each character with
// a font of its charset. A single-byte locale keeps the plain font: a font
// set of the C locale draws no character past ASCII.
#ifndef WEXXFONTLOADER_H
#define WEXXFONTLOADER_H

#include <Xm/Xm.h>

// The font of that name as a Motif font list for the locale: in a multibyte
// locale a font set of the font and of its family in the other charsets; null
// when it cannot be loaded.
XmFontList WexLoadFontList(Display* aDisplay, const char* aFontName);

// Gives the font lists that the display's resources name by one font (the
// windows' "*fontList") the font set of that font, where the locale needs
// font sets. Called before the first widget is made.
void WexResourceFontsForLocale(Display* aDisplay);

// A text widget (field or multi-line text) sized by its columns counts a
// column of a font set as wide as the widest glyph of the set, a column of a
// plain font as wide as its "0": the text's columns are counted again so
// that it takes the width it has with the plain font, and keeps the width
// it has now where that was given. Nothing changes with a plain font.
void WexFitColumnsToFontSet(Widget aText, bool aKeepWidth);

#endif
