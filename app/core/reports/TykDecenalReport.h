// The ten-day hours form as a landscape A4 PostScript page, drawn from a
// decenal action that has been run: saved to a file, printed on the login
// user's printer or piped to a previewer. Rows beyond the twelve bands of a
// page continue on further pages with the frame and captions repeated; the
// totals stand on the last page.
#ifndef TYKDECENALREPORT_H
#define TYKDECENALREPORT_H

#include "OrkDString.h"

class JupDocument;
class TykActCreateDecenal;
class TykDecenalProject;

class TykDecenalReport
{
public:
  // The action is not owned; a null action stops the program.
  explicit TykDecenalReport(TykActCreateDecenal* aDecenal);

  // Each builds a new document; false when the form has no person or the
  // output cannot be written. All need a transaction. A save that fails
  // tells why in aReason (the system's reason when a file operation failed).
  bool Save(const OrkDString& aFileName, OrkDString& aReason);
  bool Print();
  // False also when the command does not take the whole document (it is
  // missing or ends early).
  bool View(const OrkDString& aCommand);
  // Draws the form on a document already scaled by the form's factor;
  // false, with nothing drawn, without a person.
  bool Layout(JupDocument& aDocument);

  static const double TheScale;

private:
  // The form needs a person: without one it is refused with a message.
  bool Refused() const;
  // The title of a saved or printed form.
  void Title(OrkDString& aOut) const;
  // A page's frame, captions, day numbers and the fields of the person.
  void DrawPage(JupDocument& aDocument);
  void DrawPersonFields(JupDocument& aDocument);
  void DrawRow(JupDocument& aDocument, TykDecenalProject& aRow, int aY);
  void DrawTotals(JupDocument& aDocument);

  TykActCreateDecenal* _Decenal;
};

#endif
