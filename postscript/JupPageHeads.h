// The column headers of a text printed in pages. Each heads a run of the
// text's lines; a page that starts inside a run begins with its header
// again, so that no page shows columns without their names. Lines are
// counted from 0, a line being what a newline ends.
#ifndef JUPPAGEHEADS_H
#define JUPPAGEHEADS_H

#include "OrkDString.h"

#include <vector>

class JupPageHeads
{
public:
  // Starts a run at the line after aTextSoFar, headed by its lines from
  // the offset aHeaderStart on (whole lines, the last ending in a newline).
  // The run lasts until End, or to the text's end.
  void Begin(const OrkDString& aTextSoFar, int aHeaderStart);
  // Ends the last run before the line after aTextSoFar.
  void End(const OrkDString& aTextSoFar);
  // Takes the runs of aText, which is appended after aTextSoFar; they end
  // with aText.
  void Append(const JupPageHeads& aHeads, const OrkDString& aTextSoFar, const OrkDString& aText);
  // The header of the run that holds line aLine; null when none does.
  const OrkDString* HeaderOf(int aLine) const;
  // The lines of the header that starts at line aLine (in the text itself,
  // before its run); 0 when none does.
  int HeaderLinesAt(int aLine) const;
  bool IsEmpty() const { return TheRuns.empty(); }

  // The lines of a text: its newlines, and a last line without one.
  static int Lines(const OrkDString& aText);

private:
  struct Run {
    int TheFirst;
    int TheEnd;
    OrkDString TheHeader;
  };
  std::vector<Run> TheRuns;
};

#endif
