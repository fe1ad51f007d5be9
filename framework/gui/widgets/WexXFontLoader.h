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

// Prepares the display for the fonts of the locale, where it needs font
// sets: the font lists that its resources name by one font (the windows'
// "*fontList") become font sets of that font, and a text sized in columns
// that is made on it is as wide as with the plain font (Motif would count
// each column of a font set as wide as the widest glyph of the set). Called
// before the first widget is made.
void WexPrepareFontsForLocale(Display* aDisplay);

#endif
