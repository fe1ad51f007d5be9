/*
 * Builds a PostScript document as one growing text. The constructor fixes the page size and writes
 * the header, the prolog and the start of the first page; items then append through Printf, and
 * Finish ends the last page and hands out the text. Add lets an item print itself, which calls
 * back into the document. NewPage sets up each page, so the coordinates and the clip are in place
 * before anything is drawn on it.
 */
#include "JupDocument.h"

#include "JupGraphItem.h"
#include "JupPoint.h"

#include <cstdarg>

namespace {
// The order matters: D and E come first because later lines use them, and the closing forall can
// run only once reencodeISO and the ISOLatin1Encoding vector exist.
const char* const Prolog[] = {
  "/D {def} def /E {exch} D",
  "/M {moveto} D",
  "/S {show} D ",
  "/R {rmoveto} D",
  "/L {lineto} D",
  "/RL {rlineto} D",
  "/SQ {newpath 0 0 M 0 1 L 1 1 L 1 0 L closepath} D",
  "/U {gsave currentpoint currentfont /FontInfo get /UnderlinePosition get",
  " 0 E currentfont /FontMatrix get dtransform E pop add newpath moveto",
  " dup stringwidth rlineto stroke grestore S } D",
  "/B {/r E D gsave -13 0  R currentpoint ",
  "  newpath r 0 360 arc closepath fill grestore } D",
  "/OB {/r E D gsave -13 0  R currentpoint ",
  "  newpath r 0 360 arc closepath stroke grestore } D",
  "/NP {xmargin topmargin translate scalfac dup scale } D",
  "/HR {/l E D gsave l 0 RL  stroke grestore } D",
  "/SF {E findfont E scalefont setfont } D",
  "/FF {/Courier } D ",
  "/FB {/Courier-Bold } D",
  "/FI {/Courier-Oblique } D",
  "/RF {/Times-Roman} D",
  "/BF {/Times-Bold} D",
  "/IF {/Times-Italic} D",
  "/Encoding ISOLatin1Encoding D",
  "/reencodeISO {",
  "dup dup findfont dup length dict begin",
  "{ 1 index /FID ne { def }{ pop pop } ifelse } forall",
  "/Encoding ISOLatin1Encoding D",
  "currentdict end definefont",
  "} D",
  "/ISOLatin1Encoding [",
  // The ISO Latin-1 glyph names of codes 0 to 255, eight to a line.
  "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef",
  "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef",
  "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef",
  "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef",
  "/space /exclam /quotedbl /numbersign /dollar /percent /ampersand /quoteright",
  "/parenleft /parenright /asterisk /plus /comma /minus /period /slash",
  "/zero /one /two /three /four /five /six /seven",
  "/eight /nine /colon /semicolon /less /equal /greater /question",
  "/at /A /B /C /D /E /F /G",
  "/H /I /J /K /L /M /N /O",
  "/P /Q /R /S /T /U /V /W",
  "/X /Y /Z /bracketleft /backslash /bracketright /asciicircum /underscore",
  "/quoteleft /a /b /c /d /e /f /g",
  "/h /i /j /k /l /m /n /o",
  "/p /q /r /s /t /u /v /w",
  "/x /y /z /braceleft /bar /braceright /asciitilde /.notdef",
  "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef",
  "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef",
  "/dotlessi /grave /acute /circumflex /tilde /macron /breve /dotaccent",
  "/dieresis /.notdef /ring /cedilla /.notdef /hungarumlaut /ogonek /caron",
  "/space /exclamdown /cent /sterling /currency /yen /brokenbar /section",
  "/dieresis /copyright /ordfeminine /guillemotleft /logicalnot /hyphen /registered /macron",
  "/degree /plusminus /twosuperior /threesuperior /acute /mu /paragraph /periodcentered",
  "/cedilla /onesuperior /ordmasculine /guillemotright /onequarter /onehalf /threequarters /questiondown",
  "/Agrave /Aacute /Acircumflex /Atilde /Adieresis /Aring /AE /Ccedilla",
  "/Egrave /Eacute /Ecircumflex /Edieresis /Igrave /Iacute /Icircumflex /Idieresis",
  "/Eth /Ntilde /Ograve /Oacute /Ocircumflex /Otilde /Odieresis /multiply",
  "/Oslash /Ugrave /Uacute /Ucircumflex /Udieresis /Yacute /Thorn /germandbls",
  "/agrave /aacute /acircumflex /atilde /adieresis /aring /ae /ccedilla",
  "/egrave /eacute /ecircumflex /edieresis /igrave /iacute /icircumflex /idieresis",
  "/eth /ntilde /ograve /oacute /ocircumflex /otilde /odieresis /divide",
  "/oslash /ugrave /uacute /ucircumflex /udieresis /yacute /thorn /ydieresis",
  "] D",
  "[RF BF IF FF FB FI] {reencodeISO D} forall",
};

// Page sizes in millimetres, portrait; a landscape page swaps them.
void PaperSize(int aPaperType, int& aWidth, int& aHeight)
{
  if (aPaperType == 1) {
    aWidth = 297;
    aHeight = 420;
  } else {
    aWidth = 210;
    aHeight = 297;
  }
}
} // namespace

JupDocument::JupDocument(int aPaperType, int aOrientation, const char* aTitle, const char* aCreator)
  : TheOrientation(aOrientation), ThePaperType(aPaperType)
{
  // Unknown paper types get A4 rather than an undefined page.
  PaperSize(ThePaperType, TheWidth, TheHeight);
  // Landscape A4 thus becomes 297 wide and 210 high.
  if (TheOrientation != 2) {
    int width = TheWidth;
    TheWidth = TheHeight;
    TheHeight = width;
  }
  // Comes after the sizes are settled, as it starts the first page and NewPage clips to them.
  WriteHeader(aTitle, aCreator);
}

JupDocument::~JupDocument() = default;

void JupDocument::Add(JupGraphItem& aItem)
{
  // The explanation goes above the item's own output. The comment lines it adds pass through here
  // again, which ends there because their own Comment is empty.
  if (TheComments)
    aItem.Comment(*this);
  aItem.Print(*this);
}

void JupDocument::Add(const OrkDString& aText)
{
  TheText += aText;
}

void JupDocument::Printf(const char* aFormat, ...)
{
  va_list args;
  va_start(args, aFormat);
  TheText.AppendVFormat(aFormat, args);
  va_end(args);
}

void JupDocument::NextPage()
{
  Printf("showpage\n");
  NewPage();
  // Called after NewPage, so that the head lies within the new page's coordinates and clip. A head
  // must not break the page itself, or it would be called again from here.
  if (ThePageHead)
    ThePageHead();
}

void JupDocument::Finish(OrkDString& aOut)
{
  // Ends the last page, which no NextPage has closed. The page count is final only now, which is
  // why the header says (atend). A second call would append another ending to the text.
  Printf("showpage\n");
  Printf("%%%%Pages: %d\n", ThePageCount);
  aOut = TheText;
}

void JupDocument::Scale(double aFactor)
{
  // Two decimals are written, so a factor of 0.333 scales by 0.33.
  Printf("%4.2lf %4.2lf scale\n", aFactor, aFactor);
}

int JupDocument::MmToPoint(int aMm)
{
  // The fraction is cut off: 210 mm are 595.27 points and give 595. PointToMm cuts too and turns
  // 595 into 209, so a round trip can lose a millimetre.
  return static_cast<int>(aMm / 25.4 * 72);
}

int JupDocument::PointToMm(int aPoints)
{
  return static_cast<int>(aPoints / 72.0 * 25.4);
}

void JupDocument::WriteHeader(const char* aTitle, const char* aCreator)
{
  TheText = "";
  // Printf halves each pair of percent signs, so four in a format give the two that open a
  // structuring comment.
  Printf("%%!PS-Adobe-1.0\n");
  Printf("%%%%Title: %s\n", aTitle ? aTitle : "No title");
  Printf("%%%%Creator: %s\n", aCreator ? aCreator : "NN");
  Printf("%%%%Pages: (atend)\n");
  Printf("%%%%EndComments\n");
  Printf("%%%%BeginProlog\n");
  for (const char* line : Prolog)
    Printf("%s\n", line);
  Printf("%%%%EndProlog\n");
  NewPage();
}

void JupDocument::NewPage()
{
  ThePageCount++;
  Printf("%%%%Page: %d\n", ThePageCount);
  if (TheOrientation == 1) {
    // Moves the origin to the sheet's lower right corner, 210 mm across for A4, so that after the
    // turn x runs up the long side and y back across the sheet.
    JupPoint(TheHeight, 0).Print(*this);
    Printf(" translate\n");
    Printf("90 rotate\n");
  }
  // Clips to the page's outline. Since clip leaves the path standing, items start with a newpath
  // of their own (BeginPath).
  Printf("newpath ");
  JupPoint(0, 0).Print(*this);
  Printf(" moveto ");
  JupPoint(TheWidth, 0).Print(*this);
  Printf(" rlineto ");
  JupPoint(0, TheHeight).Print(*this);
  Printf(" rlineto ");
  JupPoint(-TheWidth, 0).Print(*this);
  Printf(" rlineto closepath clip\n");
}

// To be applied once per text: a second call would escape the added backslashes too, turning \(
// into \\\(.
void JupQuoteSpecials(OrkDString& aText)
{
  OrkDString quoted(aText.Length());
  for (int i = 0; i < aText.Length(); i++) {
    char c = aText[i];
    if (c == '\t') {
      quoted += "\\t";
      continue;
    }
    if (c == '(' || c == ')' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  aText = quoted;
}
