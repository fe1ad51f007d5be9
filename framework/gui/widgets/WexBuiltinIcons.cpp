// The framework's built-in pictures: XPM 3 data drawn for this program, one
// character per pixel; the blank is the colour None, drawn in the widget's
// background. The greyed arrows share the rows of their arrows.
#include "WexIcon.h"

namespace {
// The first string gives width, height, number of colours and characters per pixel; the colour
// lines follow, then the rows. The array therefore holds 1 + 4 + 32 = 37 strings, and a changed
// height or palette must be matched in the first string. Rows and columns in the comments below
// count from 0. This picture is its own mirror image about the line between columns 15 and 16, so
// an edit on one side needs its twin on the other.
const char* const binocs_xpm[] = {
  "32 32 4 1",
  "  c None",
  ". c black",
  "b c #303060",
  "g c #9090c0",
  "                                ",
  "                                ",
  "                                ",
  "                                ",
  "                                ",
  "                                ",
  "     bbbbbbbbb    bbbbbbbbb     ",
  "     bbbbbbbbb    bbbbbbbbb     ",
  "     bbbbbbbbb    bbbbbbbbb     ",
  "     bbbbbbbbb    bbbbbbbbb     ",
  "     bbbbbbbb......bbbbbbbb     ",
  "     bbbbbbbb......bbbbbbbb     ",
  "     bbbbbbbb......bbbbbbbb     ",
  "     bbbbbbbb......bbbbbbbb     ",
  "     bbbb.bbb......bbb.bbbb     ",
  "     b....................b     ",
  "     ....g....    ....g....     ",
  "    ..ggggggg..  ..ggggggg..    ",
  "   ..ggggggggg....ggggggggg..   ",
  "   ..ggggggggg....ggggggggg..   ",
  "   ..ggggggggg....ggggggggg..   ",
  "  ..ggggggggggg..ggggggggggg..  ",
  "   ..ggggggggg....ggggggggg..   ",
  "   ..ggggggggg....ggggggggg..   ",
  "   ..ggggggggg....ggggggggg..   ",
  "    ..ggggggg..  ..ggggggg..    ",
  "     ....g....    ....g....     ",
  "      .......      .......      ",
  "         .            .         ",
  "                                ",
  "                                ",
  "                                "
};
// The argument is the array's name without its _xpm ending, as with the other pictures here, so a
// rename has to touch both.
WEX_ICON(binocs);

// The o pixels form the thin line that rises from the black block at the top right. The white
// patch is a diamond of 1, 3, 5, 3 and 1 pixels in rows 13 to 17, centred on column 10. The round
// body is widest in row 19, where it spans columns 4 to 24.
const char* const bomb_xpm[] = {
  "32 32 4 1",
  "  c None",
  ". c black",
  "o c #ff8000",
  "w c white",
  "                                ",
  "                          o     ",
  "                           o    ",
  "                          o o   ",
  "                         o      ",
  "                        o       ",
  "                       o        ",
  "                    ..o.        ",
  "                    ....        ",
  "              .     ....        ",
  "          ......... ....        ",
  "        .............           ",
  "       ...............          ",
  "      ....w............         ",
  "      ...www...........         ",
  "     ...wwwww...........        ",
  "     ....www............        ",
  "     .....w.............        ",
  "     ...................        ",
  "    .....................       ",
  "     ...................        ",
  "     ...................        ",
  "     ...................        ",
  "     ...................        ",
  "      .................         ",
  "      .................         ",
  "       ...............          ",
  "        .............           ",
  "          .........             ",
  "              .                 ",
  "                                ",
  "                                "
};
WEX_ICON(bomb);

// The body sits where the one in bomb_xpm does, again widest in row 19 over columns 4 to 24, so
// moving it in one picture sets the pair apart. The blue patch is a square of 5 by 5 pixels in
// rows 17 to 21 and columns 12 to 16, and the red bar runs behind it. Nine colour lines follow the
// first string; with a tenth added and the 9 left as it is, a reader would take the last colour
// line for a row of pixels.
const char* const bomb_defuse_xpm[] = {
  "32 32 9 1",
  "  c None",
  ". c black",
  "o c #ff8000",
  "w c white",
  "r c red",
  "g c #808080",
  "y c yellow",
  "b c blue",
  "d c #404040",
  "                                ",
  "                                ",
  "                           y    ",
  "                          orrr  ",
  "                         orrrr  ",
  "                        orrrrr  ",
  "                       orrrrr   ",
  "                    ggorrrrr    ",
  "                    ggrrrrr     ",
  "              .     grrrrr      ",
  "          ......... rrrrr       ",
  "        ......d....rrrrr        ",
  "       ....dddddddrrrrr         ",
  "      ...dwddddddrrrrr.         ",
  "      ..dwwwddddrrrrr..         ",
  "     ...wwwwwddrrrrrd...        ",
  "     ..ddwwwddrrrrrddd..        ",
  "     ..dddwdbbbbbrdddd..        ",
  "     ..dddddbbbbbddddd..        ",
  "    ..dddddrbbbbbdddddd..       ",
  "     ..dddrrbbbbbddddd..        ",
  "     ..ddrrrbbbbbddddd..        ",
  "     ..drrrrrddddddddd..        ",
  "     ..rrrrrddddddddd...        ",
  "      rrrrrdddddddddd..         ",
  "     rrrrrdddddddddd...         ",
  "    rrrrr..ddddddd....          ",
  "   rrrrr......d......           ",
  "   rrrr   .........             ",
  "   rrr        .                 ",
  "                                ",
  "                                "
};
WEX_ICON(bomb_defuse);

// The frame is one pixel thick and runs through rows and columns 2 and 29. Its inside is blank
// rather than white, so the widget's background shows through around the letters. The second plus
// sign ends in column 28, right against the frame, which leaves no room to shift the drawing to
// the right.
const char* const cpp2_xpm[] = {
  "32 32 3 1",
  "  c None",
  ". c black",
  "b c #0000a0",
  "                                ",
  "                                ",
  "  ............................  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .      bbbbb               .  ",
  "  .    bbbbbbbbb             .  ",
  "  .   bbb     bbb            .  ",
  "  .   bb                     .  ",
  "  .  bb          b  b     b  .  ",
  "  .  bb          b  b     b  .  ",
  "  .  bb          bbbbbb bbbbb.  ",
  "  .  bb          b  b     b  .  ",
  "  .  bb          b  b     b  .  ",
  "  .   bb                     .  ",
  "  .   bbb     bbb            .  ",
  "  .    bbbbbbbbb             .  ",
  "  .      bbbbb               .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  .                          .  ",
  "  ............................  ",
  "                                ",
  "                                "
};
WEX_ICON(cpp2);

// The drawing is centred on column 16, not on the middle of the 32 columns: the black line between
// the red halves lies there, and the outermost leg pixels in columns 4 and 28 are both twelve
// columns away. The white highlight breaks the symmetry with five pixels in the left half. The
// green line in row 29 is separate from the body, with two blank rows between them.
const char* const debug_xpm[] = {
  "32 32 5 1",
  "  c None",
  ". c black",
  "r c #c00000",
  "g c #008000",
  "w c white",
  "                                ",
  "                                ",
  "                                ",
  "                                ",
  "                .               ",
  "              .....             ",
  "             .......            ",
  "             .......            ",
  "            .........           ",
  "             .......            ",
  "    .        .......        .   ",
  "     ..      r.....r      ..    ",
  "      ..   rrrrr.rrrrr   ..     ",
  "        . rrrrrr.rrrrrr .       ",
  "          rrrrrr.rrrrrr         ",
  "    .    rrrrwrr.rrrrrrr    .   ",
  "     ..  rrrwwwr.rrrrrrr  ..    ",
  "      .. rrrrwrr.rrrrrrr ..     ",
  "        .rrrrrrr.rrrrrrr.       ",
  "         rrrrrrr.rrrrrrr        ",
  "    .    rrrrrrr.rrrrrrr    .   ",
  "     ..  rrrrrrr.rrrrrrr  ..    ",
  "      ..  rrrrrr.rrrrrr  ..     ",
  "        . rrrrrr.rrrrrr .       ",
  "           rrrrr.rrrrr          ",
  "             rrr.rrr            ",
  "                .               ",
  "                                ",
  "                                ",
  "   ggggggggggggggggggggggggggg  ",
  "                                ",
  "                                "
};
WEX_ICON(debug);

// At 48 by 48 pixels with eleven colours this takes 1 + 11 + 48 = 60 strings. The window drawn in
// it spans columns 3 to 44 and rows 6 to 41, and the margin around it is blank. The four bars all
// end in row 35 and start in rows 28, 25, 22 and 19, which makes them 8, 11, 14 and 17 pixels high
// in even steps of three. The black line in row 20 is drawn across the last bar, so that bar shows
// one orange row above the line.
const char* const wex_icon_xpm[] = {
  "48 48 11 1",
  "  c None",
  ". c black",
  "w c white",
  "b c #2040a0",
  "l c #6080e0",
  "r c #c02020",
  "y c #f0d000",
  "g c #20a040",
  "d c #404040",
  "m c #a0a0a0",
  "o c #ff8000",
  "                                                ",
  "                                                ",
  "                                                ",
  "                                                ",
  "                                                ",
  "                                                ",
  "   dddddddddddddddddddddddddddddddddddddddddd   ",
  "   dbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbd   ",
  "   dbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrbd   ",
  "   dbblllllllllllllllllllllllllbbbbbbbbrrrrbd   ",
  "   dbblllllllllllllllllllllllllbbbbbbbbrrrrbd   ",
  "   dbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrbd   ",
  "   dbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbd   ",
  "   dmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmd   ",
  "   dmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmd   ",
  "   dmm....................................mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwwwwwwwwwooooooww.mmd   ",
  "   dmm.ww..............................ww.mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwwwwwwwwwooooooww.mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwggggggwwooooooww.mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwggggggwwooooooww.mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwggggggwwooooooww.mmd   ",
  "   dmm.wwwwwwwwwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwwwwwwwwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwwwwwwwwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwrrrrrrwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwrrrrrrwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwrrrrrrwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwrrrrrrwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwrrrrrrwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwrrrrrrwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwrrrrrrwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwrrrrrrwwyyyyyywwggggggwwooooooww.mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.mmd   ",
  "   dmm.wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.mmd   ",
  "   dmm....................................mmd   ",
  "   dmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmd   ",
  "   dmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmd   ",
  "   dddddddddddddddddddddddddddddddddddddddddd   ",
  "                                                ",
  "                                                ",
  "                                                ",
  "                                                ",
  "                                                ",
  "                                                "
};
WEX_ICON(wex_icon);

// The rows are a macro so that two arrays with different palettes can take the same drawing. A
// comma must follow every row but the last: without one the compiler joins two neighbouring
// strings into one, with no error, and the picture is a row short. The backslashes carry the macro
// from line to line, so nothing may follow them, not even a blank. The using array must define the
// blank and the characters ., g, l and w.
#define LEFT_ARROW_ROWS \
  "                         ", \
  "                         ", \
  "           .             ", \
  "          ..             ", \
  "         ...             ", \
  "        ..g.             ", \
  "       ..gg.             ", \
  "      ..ggg.             ", \
  "     ..gggg...........   ", \
  "    ..ggggggggggggggg.   ", \
  "   ..ggggggglllllllll.   ", \
  "  ..ggggggggggggggggg.   ", \
  "  ..ggwgggggggggggggg.   ", \
  "   ..gggggggggggggggg.   ", \
  "    ..ggggggggggggggg.   ", \
  "     ..gggg...........   ", \
  "      ..ggg.             ", \
  "       ..gg.             ", \
  "        ..g.             ", \
  "         ...             ", \
  "          ..             ", \
  "           .             ", \
  "                         ", \
  "                         ", \
  "                         "

// The palette is all that this array adds to the shared rows: black for the outline, a dark green
// body, a lighter green strip in row 10 and one white pixel in row 12. With the 25 rows of the
// macro it comes to 1 + 5 + 25 = 31 strings.
const char* const left_arrow_xpm[] = {
  "25 25 5 1",
  "  c None",
  ". c black",
  "g c #008000",
  "l c #40c040",
  "w c white",
  LEFT_ARROW_ROWS
};
WEX_ICON(left_arrow);

// Outline, body and strip turn into three greys from dark to light, while w stays white. The
// colour lines use the same five characters as in left_arrow_xpm; a character that the rows use
// and the palette lacks would make the picture unreadable as XPM.
const char* const left_arrow_i_xpm[] = {
  "25 25 5 1",
  "  c None",
  ". c #606060",
  "g c #a0a0a0",
  "l c #c8c8c8",
  "w c white",
  LEFT_ARROW_ROWS
};
WEX_ICON(left_arrow_i);

// The page is filled with white and not left blank, so it stays white on a widget of another
// background colour. It covers columns 3 to 28 and rows 4 to 27. Below the dark block, the grey
// lines stand in the even rows from 12 to 24, with a white row between neighbours. Such a row
// splits into 1 white, 10 grey, 2 white, 10 grey and 1 white pixel, 24 in all between the black
// edges.
const char* const newspaper_xpm[] = {
  "32 32 5 1",
  "  c None",
  ". c black",
  "w c white",
  "g c #909090",
  "b c #303080",
  "                                ",
  "                                ",
  "                                ",
  "                                ",
  "   ..........................   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wbbbbbbbbbbbbbbbbbbbbbbw.   ",
  "   .wbbbbbbbbbbbbbbbbbbbbbbw.   ",
  "   .wbbbbbbbbbbbbbbbbbbbbbbw.   ",
  "   .wbbbbbbbbbbbbbbbbbbbbbbw.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wggggggggggwwggggggggggw.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wggggggggggwwggggggggggw.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wggggggggggwwggggggggggw.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wggggggggggwwggggggggggw.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wggggggggggwwggggggggggw.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wggggggggggwwggggggggggw.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wggggggggggwwggggggggggw.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   .wwwwwwwwwwwwwwwwwwwwwwww.   ",
  "   ..........................   ",
  "                                ",
  "                                ",
  "                                ",
  "                                "
};
WEX_ICON(newspaper);

// Two patterns with different steps overlap here. The grey lines come every fourth row, from 10 to
// 38, and the black dots in the white binding every fifth row, from 7 to 42; they meet in row 22
// alone. The red line stays in column 16 and is drawn over the grey ones. Where the binding is at
// its widest, its white pixels also cover the blue edge in column 10, so shifting rows up or down
// has to keep the whole row together.
const char* const notebook_xpm[] = {
  "48 48 7 1",
  "  c None",
  ". c black",
  "w c white",
  "c c #204080",
  "g c #a0a0a0",
  "r c #c03030",
  "y c #fff0a0",
  "                                                ",
  "                                                ",
  "                                                ",
  "        ...................................     ",
  "        .ccccccccccccccccccccccccccccccccc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      ww.wwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyggrggggggggggggggggggggggyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      ww.wwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyggrggggggggggggggggggggggyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      ww.wwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyggrggggggggggggggggggggggyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      ww.wwyyyggrggggggggggggggggggggggyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyggrggggggggggggggggggggggyyc.     ",
  "      ww.wwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyggrggggggggggggggggggggggyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      ww.wwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyggrggggggggggggggggggggggyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      ww.wwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyggrggggggggggggggggggggggyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "       wwwcyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      ww.wwyyyyyryyyyyyyyyyyyyyyyyyyyyyyyc.     ",
  "      wwwwwccccccccccccccccccccccccccccccc.     ",
  "       www.................................     ",
  "                                                ",
  "                                                ",
  "                                                "
};
WEX_ICON(notebook);

// The drawing is a mirror image about the line between columns 15 and 16. The two yellow bars, in
// columns 11 to 13 and 18 to 20, reach down into row 12 and interrupt the black top edge of the
// grey body there, so that row has to follow when a bar is moved or widened. The black stem below
// is four pixels wide, in columns 14 to 17, which keeps it centred.
const char* const plugin_xpm[] = {
  "32 32 4 1",
  "  c None",
  ". c black",
  "y c #d0b000",
  "g c #808080",
  "                                ",
  "                                ",
  "                                ",
  "                                ",
  "           yyy    yyy           ",
  "           yyy    yyy           ",
  "           yyy    yyy           ",
  "           yyy    yyy           ",
  "           yyy    yyy           ",
  "           yyy    yyy           ",
  "           yyy    yyy           ",
  "           yyy    yyy           ",
  "        ...yyy....yyy...        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        .gggggggggggggg.        ",
  "        ................        ",
  "              ....              ",
  "              ....              ",
  "              ....              ",
  "              ....              ",
  "              ....              ",
  "              ....              ",
  "                                "
};
WEX_ICON(plugin);

// This is a drawing of its own and not the left arrow turned round: it fills rows 3 to 20, where
// the left one fills rows 2 to 21, and it ends in column 20 instead of 21. A change to one arrow
// therefore does not carry over by reversing its rows. The rules for commas, backslashes and the
// five characters are those of LEFT_ARROW_ROWS.
#define RIGHT_ARROW_ROWS \
  "                         ", \
  "                         ", \
  "                         ", \
  "            .            ", \
  "            ..           ", \
  "            ...          ", \
  "            .g..         ", \
  "            .gg..        ", \
  "  ...........ggg..       ", \
  "  .gggggggggggggg..      ", \
  "  .glllllllllggggg..     ", \
  "  .gggggggggggggggg..    ", \
  "  .gggggggggggggggw..    ", \
  "  .ggggggggggggggg..     ", \
  "  .gggggggggggggg..      ", \
  "  ...........ggg..       ", \
  "            .gg..        ", \
  "            .g..         ", \
  "            ...          ", \
  "            ..           ", \
  "            .            ", \
  "                         ", \
  "                         ", \
  "                         ", \
  "                         "

// The five colour lines repeat those of left_arrow_xpm, so the two arrows look alike; a new shade
// of green belongs in both arrays.
const char* const right_arrow_xpm[] = {
  "25 25 5 1",
  "  c None",
  ". c black",
  "g c #008000",
  "l c #40c040",
  "w c white",
  RIGHT_ARROW_ROWS
};
WEX_ICON(right_arrow);

// The greys repeat those of left_arrow_i_xpm for the same reason. Since the shape comes from the
// macro, the grey arrow follows an edit of the green one by itself, and just the palette is kept
// here.
const char* const right_arrow_i_xpm[] = {
  "25 25 5 1",
  "  c None",
  ". c #606060",
  "g c #a0a0a0",
  "l c #c8c8c8",
  "w c white",
  RIGHT_ARROW_ROWS
};
WEX_ICON(right_arrow_i);

// The small arrow has no shading, so two colour lines are enough, one of them the blank. It fills
// rows 1 to 10 and columns 1 to 10 of its 12 by 12 field, and its lower half mirrors the upper
// one.
const char* const s_left_arrow_xpm[] = {
  "12 12 2 1",
  "  c None",
  ". c black",
  "            ",
  "     .      ",
  "    ..      ",
  "   ...      ",
  "  ......... ",
  " .......... ",
  " .......... ",
  "  ......... ",
  "   ...      ",
  "    ..      ",
  "     .      ",
  "            "
};
WEX_ICON(s_left_arrow);

// The silhouette is that of s_left_arrow_xpm, but the rows are written out again, because five
// pixels of row 5, in columns 6 to 10, are white here and black there. A change of shape thus has
// to be made in both arrays, unlike with the large arrows.
const char* const s_left_arrow_i_xpm[] = {
  "12 12 3 1",
  "  c None",
  ". c #707070",
  "w c white",
  "            ",
  "     .      ",
  "    ..      ",
  "   ...      ",
  "  ......... ",
  " .....wwwww ",
  " .......... ",
  "  ......... ",
  "   ...      ",
  "    ..      ",
  "     .      ",
  "            "
};
WEX_ICON(s_left_arrow_i);

// This arrow is smaller than its left counterpart: it fills rows 2 to 9 and columns 1 to 9. Its
// head steps forward by one pixel a row and is blunt, ending in two rows of equal length, 5 and 6.
const char* const s_right_arrow_xpm[] = {
  "12 12 2 1",
  "  c None",
  ". c black",
  "            ",
  "            ",
  "      .     ",
  "      ..    ",
  " ........   ",
  " .........  ",
  " .........  ",
  " ........   ",
  "      ..    ",
  "      .     ",
  "            ",
  "            "
};
WEX_ICON(s_right_arrow);

// As with the small left arrow, the rows are a second copy with a white strip set into row 5, here
// in columns 2 to 6. The third colour line exists for that strip, which is why the first string
// says 3 where s_right_arrow_xpm says 2.
const char* const s_right_arrow_i_xpm[] = {
  "12 12 3 1",
  "  c None",
  ". c #707070",
  "w c white",
  "            ",
  "            ",
  "      .     ",
  "      ..    ",
  " ........   ",
  " .wwwww...  ",
  " .........  ",
  " ........   ",
  "      ..    ",
  "      .     ",
  "            ",
  "            "
};
WEX_ICON(s_right_arrow_i);

// The characters are local to their array: w is brown here, though it stands for white in the
// other pictures that define it, so rows cannot be copied across without their palette. The grey g
// fills both the long diagonal bar and the block at the top right, and a new shade changes the two
// together. Where the diagonals cross, in row 16, the grey pixels replace the brown ones, so the
// grey bar appears to lie on top.
const char* const tools_xpm[] = {
  "32 32 5 1",
  "  c None",
  ". c black",
  "g c #909090",
  "w c #8b5a2b",
  "r c #c00000",
  "                                ",
  "                                ",
  "                                ",
  "                                ",
  "      ggggg        .........    ",
  "     ggggggg       .ggggggg.    ",
  "    ggg   ggg      .ggggggg.    ",
  "    gg     gg      .ggggggg.    ",
  "    gg     gg      .ggggggg.    ",
  "    gg   gggg      .........    ",
  "    ggg  gggg       wwww        ",
  "     ggggggggg     wwwww        ",
  "      ggggggggg   wwwww         ",
  "           ggggg wwwww          ",
  "            gggggwwww           ",
  "             gggggww            ",
  "              ggggg             ",
  "             wwggggg            ",
  "            wwwwggggg           ",
  "           wwwww ggggg          ",
  "          wwwww   ggggg         ",
  "         wwwww     ggggg        ",
  "        wwwww       ggggg       ",
  "       wwwww         ggggg      ",
  "      wwwww           ggggr     ",
  "     wwwww             ggrrr    ",
  "     wwww               rrrrr   ",
  "     www                 rrr    ",
  "                          r     ",
  "                                ",
  "                                ",
  "                                "
};
WEX_ICON(tools);

// The disc is symmetric both ways: row 2 matches row 29, row 9 matches row 22, and so on, with the
// two numbers always adding up to 31. An edit in one quarter therefore has to be repeated in the
// other three. The dark red d forms a rim between the black outline and the red fill. The white
// strokes of the cross merge in the middle, where rows 15 and 16 narrow to six white pixels.
const char* const xm_error_xpm[] = {
  "32 32 5 1",
  "  c None",
  ". c black",
  "r c #d00000",
  "w c white",
  "d c #800000",
  "                                ",
  "                                ",
  "           ..........           ",
  "         ...dddddddd...         ",
  "       ...dddrrrrrrddd...       ",
  "      ..ddrrrrrrrrrrrrdd..      ",
  "     ..ddrrrrrrrrrrrrrrdd..     ",
  "    ..ddrrrrrrrrrrrrrrrrdd..    ",
  "    .ddrrrrrrrrrrrrrrrrrrdd.    ",
  "   ..drrrwwwrrrrrrrrwwwrrrd..   ",
  "   .drrrrwwwwrrrrrrwwwwrrrrd.   ",
  "  ..drrrrwwwwwrrrrwwwwwrrrrd..  ",
  "  .ddrrrrrwwwwwrrwwwwwrrrrrdd.  ",
  "  .drrrrrrrwwwwwwwwwwrrrrrrrd.  ",
  "  .drrrrrrrrwwwwwwwwrrrrrrrrd.  ",
  "  .drrrrrrrrrwwwwwwrrrrrrrrrd.  ",
  "  .drrrrrrrrrwwwwwwrrrrrrrrrd.  ",
  "  .drrrrrrrrwwwwwwwwrrrrrrrrd.  ",
  "  .drrrrrrrwwwwwwwwwwrrrrrrrd.  ",
  "  .ddrrrrrwwwwwrrwwwwwrrrrrdd.  ",
  "  ..drrrrwwwwwrrrrwwwwwrrrrd..  ",
  "   .drrrrwwwwrrrrrrwwwwrrrrd.   ",
  "   ..drrrwwwrrrrrrrrwwwrrrd..   ",
  "    .ddrrrrrrrrrrrrrrrrrrdd.    ",
  "    ..ddrrrrrrrrrrrrrrrrdd..    ",
  "     ..ddrrrrrrrrrrrrrrdd..     ",
  "      ..ddrrrrrrrrrrrrdd..      ",
  "       ...dddrrrrrrddd...       ",
  "         ...dddddddd...         ",
  "           ..........           ",
  "                                ",
  "                                "
};
WEX_ICON(xm_error);

// The drawing is centred on column 16: the dot is widest in row 6 with columns 13 to 19, the stem
// takes columns 14 to 18, and the foot columns 11 to 21. Black occurs in row 11 alone, as a line
// of eight pixels above the stem. If that line were dropped, its colour entry could go too, and
// the 3 in the first string would have to become 2.
const char* const xm_information_xpm[] = {
  "32 32 3 1",
  "  c None",
  ". c black",
  "b c #2050c0",
  "                                ",
  "                                ",
  "                                ",
  "                b               ",
  "              bbbbb             ",
  "              bbbbb             ",
  "             bbbbbbb            ",
  "              bbbbb             ",
  "              bbbbb             ",
  "                b               ",
  "                                ",
  "            ........            ",
  "            bbbbbbb             ",
  "            bbbbbbb             ",
  "            bbbbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "           bbbbbbbbbbb          ",
  "           bbbbbbbbbbb          ",
  "           bbbbbbbbbbb          ",
  "                                ",
  "                                ",
  "                                "
};
WEX_ICON(xm_information);

// The triangle is centred between columns 15 and 16, but the black bar is three pixels wide and
// cannot be, so it takes columns 15 to 17. This is why row 11 has three yellow pixels to the left
// of the bar and two to the right. The bar runs from row 11 to row 21, two yellow rows follow, and
// the dot fills rows 24 to 26. The o here is the dark yellow edge, not the orange it stands for in
// the bomb pictures.
const char* const xm_warning_xpm[] = {
  "32 32 4 1",
  "  c None",
  ". c black",
  "y c #f0d000",
  "o c #a08000",
  "                                ",
  "                                ",
  "               oo               ",
  "               oo               ",
  "              oooo              ",
  "              oyyo              ",
  "             ooyyoo             ",
  "             oyyyyo             ",
  "            ooyyyyoo            ",
  "            oyyyyyyo            ",
  "           ooyyyyyyoo           ",
  "           oyyy...yyo           ",
  "          ooyyy...yyoo          ",
  "          oyyyy...yyyo          ",
  "         ooyyyy...yyyoo         ",
  "        ooyyyyy...yyyyo         ",
  "        ooyyyyy...yyyyoo        ",
  "       ooyyyyyy...yyyyyoo       ",
  "       ooyyyyyy...yyyyyoo       ",
  "      ooyyyyyyy...yyyyyyoo      ",
  "      ooyyyyyyy...yyyyyyoo      ",
  "     ooyyyyyyyy...yyyyyyyoo     ",
  "     ooyyyyyyyyyyyyyyyyyyoo     ",
  "    ooyyyyyyyyyyyyyyyyyyyyoo    ",
  "    ooyyyyyyyyy...yyyyyyyyoo    ",
  "   ooyyyyyyyyyy...yyyyyyyyyoo   ",
  "   ooyyyyyyyyyy...yyyyyyyyyoo   ",
  "  ooyyyyyyyyyyyyyyyyyyyyyyyyoo  ",
  "  oooooooooooooooooooooooooooo  ",
  " oooooooooooooooooooooooooooooo ",
  "                                ",
  "                                "
};
WEX_ICON(xm_warning);

// The two blue bars, in rows 2 to 4 and 27 to 29, have the same 18 columns, 7 to 24, and enclose a
// shape that narrows to a single pixel in row 15. The sand colour s appears both above and below
// that neck. White and black are used for one pixel each, side by side in row 6, and still need
// their colour lines. Blank pixels inside the shape, such as those in row 26, let the widget's
// background through.
const char* const xm_working_xpm[] = {
  "32 32 7 1",
  "  c None",
  ". c black",
  "w c white",
  "g c #c0c0c0",
  "s c #e0c060",
  "b c #2040a0",
  "d c #606060",
  "                                ",
  "                                ",
  "       bbbbbbbbbbbbbbbbbb       ",
  "       bbbbbbbbbbbbbbbbbb       ",
  "       bbbbbbbbbbbbbbbbbb       ",
  "         dggggggggggggd         ",
  "          dggw.ggggggd          ",
  "          ddgggggggg d          ",
  "           dggggggggd           ",
  "            dssssssdd           ",
  "            ddssssgd            ",
  "             dsssgdd            ",
  "              dss d             ",
  "              ddgd              ",
  "               dsd              ",
  "                d               ",
  "               dsd              ",
  "              ddsd              ",
  "              dgsgd             ",
  "             ddgsgd             ",
  "            gdgssggd            ",
  "            dgssssgd            ",
  "           ddsssssggd           ",
  "           dsssssssgd           ",
  "          ddssssssssgd          ",
  "         gdssssssssssd          ",
  "         d            d         ",
  "       bbbbbbbbbbbbbbbbbb       ",
  "       bbbbbbbbbbbbbbbbbb       ",
  "       bbbbbbbbbbbbbbbbbb       ",
  "                                ",
  "                                "
};
WEX_ICON(xm_working);

// The palette is the same as in xm_information_xpm, so a new blue should go into both to keep them
// alike. The stem in rows 17 to 21 and the blue inside of the box below share columns 14 to 18;
// the box is one pixel wider on both sides because of its black outline, and two blank rows keep
// the parts separate. Moving the stem sideways means moving the box with it.
const char* const xm_question_xpm[] = {
  "32 32 3 1",
  "  c None",
  ". c black",
  "b c #2050c0",
  "                                ",
  "                                ",
  "                                ",
  "              bbbbb             ",
  "            bbbbbbbbb           ",
  "           bbbbbbbbbbb          ",
  "          bbbbbb bbbbbb         ",
  "          bbbb     bbbb         ",
  "         bbbb       bbbb        ",
  "         bbbb       bbbb        ",
  "         bbb         bbb        ",
  "            b       bbbb        ",
  "            b       bbbb        ",
  "            bb     bbbb         ",
  "            bbbb bbbbbb         ",
  "            bbbbbbbbbb          ",
  "            bbbbbbbbb           ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "              bbbbb             ",
  "                                ",
  "                                ",
  "             .......            ",
  "             .bbbbb.            ",
  "             .bbbbb.            ",
  "             .bbbbb.            ",
  "             .bbbbb.            ",
  "             .......            ",
  "                                ",
  "                                "
};
WEX_ICON(xm_question);

} // namespace
