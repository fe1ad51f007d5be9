/*
 * Lays out the ten-day hours form and hands the finished document to a file, a printer or a
 * command. Save, Print and View each refuse a form without a person, make and scale a document,
 * then call Layout, which draws the rows page by page, the totals on the last page and the version
 * under each one. Hours stay whole tenths until DrawHours writes them. Positions are in the form's
 * own units before scaling, with y growing upward.
 */
#include "TykDecenalReport.h"

#include "JupBox.h"
#include "JupDocument.h"
#include "JupLine.h"
#include "JupText.h"
#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkFiles.h"
#include "OrkPipe.h"
#include "OrkTransaction.h"
#include "TykActCreateDecenal.h"
#include "TykUtil.h"
#include "WexAppManager.h"
#include "WexMdlPrinter.h"
#include "WexMonitor.h"

#include <cerrno>
#include <cstring>

#include <vector>

namespace {
// Row bands of a page: 9 mm each, the first baseline at y = 147.
const int TheRowsPerPage = 12;
// Row k stands at 147 - 9 * k, 3 above the rule at 144 - 9 * k; the twelfth, k = 11, stands at 48,
// above the line at 45. Another pitch or row count needs those lines moved too.
const int TheFirstRowY = 147;
const int TheRowPitch = 9;
const int TheTotalsY = 39;
const int TheTotalX = 274;

// The form is A4 landscape.
const int ThePaperType = 2;
const int TheOrientation = 1;

struct FormLine
{
  int TheFromX, TheFromY, TheToX, TheToY;
};

const FormLine TheLines[] = {
  {10, 173, 285, 173}, {49, 181, 152, 181}, {49, 198, 49, 45},   {152, 198, 152, 20},
  {10, 154, 285, 154}, {152, 164, 273, 164}, {30, 173, 30, 45},   {37, 173, 37, 45},
  {10, 45, 285, 45},   {131, 45, 131, 20},   {131, 37, 285, 37},  {68, 35, 128, 35},
  {13, 28, 128, 28},   {273, 154, 273, 173},
};

struct FormText
{
  const char* TheText;
  int TheX, TheY, TheFont, TheSize;
};

const FormText TheCaptions[] = {
  {"ZORVA", 16, 183, 2, 20},
  {"PARTE DECENAL DE HORAS", 54, 188, 0, 14},
  {"NOMBRE:", 52, 175, 0, 12},
  {"ASIGNACION:", 202, 184, 0, 12},
  {"DECENA:", 202, 175, 0, 12},
  {"EMPR.", 235, 188, 0, 12},
  {"MATRICULA", 257, 188, 0, 12},
  {"2", 238, 184, 0, 12},
  {"Referencia", 11, 162, 0, 12},
  {"U.", 32, 167, 0, 12},
  {"DE", 31, 162, 0, 12},
  {"C.", 32, 157, 0, 12},
  {"Prod", 38, 162, 0, 12},
  {"TOTAL", 136, 39, 0, 12},
  {"FIRMAS", 134, 27, 0, 12},
  {"ORDEN PERMANENTE 604:", 13, 36, 0, 12},
  {"D I A S   D E   L A   D E C E N A", 184, 167, 0, 12},
  {"Identificacion del producto y descripcion de tarea", 53, 162, 0, 12},
  {"Tot.", 276, 167, 0, 12},
  {"Hor.", 276, 159, 0, 12},
  {"Del Empleado:", 162, 31, 0, 12},
  {"Del Jefe:", 231, 31, 0, 12},
  {"Fecha:", 231, 23, 0, 12},
};

const int TheRoman = 0;
const int TheBold = 1;
const int TheOblique = 5;
const int TheCourier = 9;

void DrawText(JupDocument& aDocument, int aX, int aY, int aFont, int aSize, const OrkDString& aText)
{
  JupText text(JupPoint(aX, aY), aText);
  text.SetFont(JupFont(aFont));
  text.SetSize(aSize);
  aDocument.Add(text);
}

void DrawLine(JupDocument& aDocument, int aFromX, int aFromY, int aToX, int aToY)
{
  JupLine line(JupPoint(aFromX, aFromY), JupPoint(aToX, aToY));
  aDocument.Add(line);
}

// "%4.1f" of tenths, in the fixed-width font.
void DrawHours(JupDocument& aDocument, int aX, int aY, int aTenths)
{
  // 75 tenths become " 7.5": dividing by 10.0 keeps the fraction, and the padding to four
  // characters lines up the decimal points up to 99.9.
  OrkDString text;
  text.Format("%4.1f", aTenths / 10.0);
  DrawText(aDocument, aX, aY, TheCourier, 12, text);
}

// Left edge of a day column, counted from 1: cell 1 starts at the upright at 152, cell 2 at 163,
// the first column line of DrawPage.
int CellX(int aCell)
{
  return 152 + 11 * (aCell - 1);
}

// The running program's version; the application's own when no manager is
// installed (reports made outside the program).
void AppVersion(OrkDString& aOut)
{
  if (WexAppMgr) {
    WexAppMgr->GetAppVersion(aOut);
    return;
  }
  aOut = TykAppVersion;
}

// Projects whose total is zero take up no row band and so add no page. The pointers are the ones
// the decenal hands out and are not deleted here.
std::vector<TykDecenalProject*> RowsWithHours(const TykActCreateDecenal& aDecenal)
{
  std::vector<TykDecenalProject*> rows;
  for (int i = 0; i < aDecenal.NumberOfProjects(); i++)
    if (aDecenal.GetDecenalProject(i)->Total() != 0)
      rows.push_back(aDecenal.GetDecenalProject(i));
  return rows;
}
} // namespace

const double TykDecenalReport::TheScale = 0.9;

TykDecenalReport::TykDecenalReport(TykActCreateDecenal* aDecenal) : _Decenal(aDecenal)
{
  OrkRequire(_Decenal != nullptr, "_Decenal");
}

bool TykDecenalReport::Save(const OrkDString& aFileName, OrkDString& aReason)
{
  aReason = "";
  if (Refused()) {
    aReason = "the form has no person";
    return false;
  }
  OrkDString title, creator, text;
  Title(title);
  AppVersion(creator);
  JupDocument document(ThePaperType, TheOrientation, title, creator);
  document.Scale(TheScale);
  Layout(document);
  document.Finish(text);
  // The output replaces the named file, so a name that belongs to the open database is turned down
  // before anything is written.
  if (!OrkDatabase::MayWriteFile(aFileName)) {
    aReason = "it is a file of the open database";
    return false;
  }
  return OrkWriteWholeOutput(aFileName, text, text.Length(), OrkWholeFilePlace::Replace, aReason) == 0;
}

bool TykDecenalReport::Print()
{
  if (Refused())
    return false;
  OrkDString title, creator;
  Title(title);
  AppVersion(creator);
  JupDocument document(ThePaperType, TheOrientation, title, creator);
  OrkHandle found;
  TykUserPrinter(found);
  WexMdlPrinterOrkHandle printer = found;
  document.Scale(TheScale);
  Layout(document);
  OrkTransaction transaction(&TykTimeDB);
  return printer->Print(document);
}

// The pipe's buffer is smaller than any form, so a command that reads
// nothing makes the write fail instead of the document vanishing in it.
bool TykDecenalReport::View(const OrkDString& aCommand)
{
  if (Refused())
    return false;
  OrkDString text;
  JupDocument document(ThePaperType, TheOrientation, nullptr, nullptr);
  document.Scale(TheScale);
  Layout(document);
  document.Finish(text);
  OrkPipe pipe;
  return pipe.Open(aCommand) && pipe.Write(text);
}

bool TykDecenalReport::Layout(JupDocument& aDocument)
{
  if (Refused())
    return false;
  std::vector<TykDecenalProject*> rows = RowsWithHours(*_Decenal);
  // Rounds up: 12 rows give 23 / 12 = 1 page, 13 give 24 / 12 = 2. Without rows one page is still
  // made, for the person, the captions and the totals.
  int pages = rows.empty() ? 1 : int(rows.size() + TheRowsPerPage - 1) / TheRowsPerPage;
  OrkDString version;
  AppVersion(version);
  // Every page is the whole form with its column captions; a new page
  // starts from the default graphics state: it is scaled again.
  aDocument.SetPageHead([this, &aDocument] {
    aDocument.Scale(TheScale);
    DrawPage(aDocument);
  });
  // The first page is drawn directly, on the scale the caller has set; the page head serves the
  // pages that NextPage starts.
  DrawPage(aDocument);
  for (int page = 0; page < pages; page++) {
    if (page > 0)
      aDocument.NextPage();
    int first = page * TheRowsPerPage;
    for (int k = 0; k < TheRowsPerPage && first + k < int(rows.size()); k++)
      DrawRow(aDocument, *rows[first + k], TheFirstRowY - TheRowPitch * k);
    if (page == pages - 1)
      DrawTotals(aDocument);
    DrawText(aDocument, 10, 15, TheOblique, 4, version);
  }
  // The head holds this report and a reference to the document, so it is taken off before Layout
  // returns and cannot run once either is gone.
  aDocument.SetPageHead(nullptr);
  return true;
}

// True means the form must not be drawn. Save, Print and View ask before they make a document,
// because they do not look at the result of Layout, which asks again.
bool TykDecenalReport::Refused() const
{
  TykMdlPersonOrkHandle person;
  _Decenal->GetPerson(person);
  if (!person.IsNull())
    return false;
  WexError("The ten-day form has no person.");
  return true;
}

void TykDecenalReport::Title(OrkDString& aOut) const
{
  aOut.Format("Decenal report %d%02d%d", _Decenal->Decenal(), _Decenal->Month(), _Decenal->Year());
}

void TykDecenalReport::DrawPage(JupDocument& aDocument)
{
  JupBox frame(JupPoint(10, 20), JupPoint(285, 198));
  JupGraphContext thick;
  thick.SetLineWidth(2);
  frame.SetContext(thick);
  aDocument.Add(frame);
  for (const FormLine& line : TheLines)
    DrawLine(aDocument, line.TheFromX, line.TheFromY, line.TheToX, line.TheToY);
  // Eleven rules, from 54 to 144, part the twelve row bands; the fixed lines at 154 and 45 close
  // them above and below.
  for (int y = 54; y <= 144; y += TheRowPitch)
    DrawLine(aDocument, 10, y, 285, y);
  for (int x = 163; x <= 273; x += 11)
    DrawLine(aDocument, x, 164, x, 37);
  for (const FormText& caption : TheCaptions)
    DrawText(aDocument, caption.TheX, caption.TheY, caption.TheFont, caption.TheSize,
             caption.TheText);
  DrawPersonFields(aDocument);
  // Days count on from the start of the decenal: in decenal 3, cell 1 shows 21 and cell 2 shows
  // 22.
  for (int cell = 1; cell <= TykDecenalProject::Cells; cell++) {
    OrkDString day;
    day.Format("%2d", cell + (_Decenal->Decenal() - 1) * 10);
    DrawText(aDocument, 155 + 11 * (cell - 1), 157, TheCourier, 12, day);
  }
}

// The name, the employee number, the decenal's code (with the last digit
// of the year) and the date of writing.
void TykDecenalReport::DrawPersonFields(JupDocument& aDocument)
{
  // Relies on Layout having refused a form without a person, since the handle is used at once.
  TykMdlPersonOrkHandle person;
  _Decenal->GetPerson(person);
  OrkDString fullName, number, year, code, today;
  person->FullName(fullName);
  int employeeNumber = 0;
  person->EmployeeNumber(employeeNumber);
  number.Format("%04d", employeeNumber);
  year.Format("%02d", _Decenal->Year());
  // year[1] is the last digit as long as Year() is below 100: decenal 3, month 4, year 97 gives
  // 3047. A year 7 is padded to 07, so the second character exists.
  code.Format("%d%02d%c", _Decenal->Decenal(), _Decenal->Month(), year[1]);
  OrkDate now;
  now.SetNow();
  now.Format(today, "Fecha: ${date}-${month}-${year}");
  DrawText(aDocument, 75, 175, TheBold, 12, fullName);
  DrawText(aDocument, 257, 184, TheBold, 12, number);
  DrawText(aDocument, 257, 175, TheBold, 12, code);
  DrawText(aDocument, 162, 23, TheRoman, 12, today);
}

// A day cell shows the hours of all three types together.
void TykDecenalReport::DrawRow(JupDocument& aDocument, TykDecenalProject& aRow, int aY)
{
  OrkDString id, description;
  aRow.ProjectTexts(id, description);
  DrawText(aDocument, 11, aY, TheCourier, 12, id);
  DrawText(aDocument, 50, aY, TheRoman, 12, description);
  for (int cell = 1; cell <= TykDecenalProject::Cells; cell++)
    if (aRow.SumTime(cell) > 0)
      DrawHours(aDocument, CellX(cell), aY, aRow.SumTime(cell));
  DrawHours(aDocument, TheTotalX, aY, aRow.Total());
}

// The sums come from the whole decenal, not from the rows of the last page, so one line covers all
// pages. Empty columns stay blank, and the total adds up the printed ones: 80 and 75 tenths give
// 15.5.
void TykDecenalReport::DrawTotals(JupDocument& aDocument)
{
  int total = 0;
  for (int cell = 1; cell <= TykDecenalProject::Cells; cell++) {
    int sum = _Decenal->SumTime(cell);
    if (sum <= 0)
      continue;
    DrawHours(aDocument, CellX(cell), TheTotalsY, sum);
    total += sum;
  }
  DrawHours(aDocument, TheTotalX, TheTotalsY, total);
}
