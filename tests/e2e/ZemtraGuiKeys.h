#ifndef ZEMTRAGUIKEYS_H
#define ZEMTRAGUIKEYS_H

// The key of the test's display that gives the character aCodePoint (a
// Unicode code point) with no modifier: one the keyboard map has, else a
// spare key given it for the rest of the display's life. 0 when there is none.
//
// xdotool types a character its keyboard map lacks by giving it a spare key
// for that one keystroke and taking it back moments later: a program that
// reads the key after that (a busy machine, a sanitizer build) finds no
// character there and drops it. A key given for good is read as typed.
unsigned int ZemtraGuiKeyFor(unsigned long aCodePoint);

#endif
