/*
 * Remembers which line ranges of a text stand under which column header. Begin opens a run, End
 * closes the latest one, and Append takes over another text's runs, shifted by the lines already
 * there. The lookups scan the runs in order and take the first match.
 */
#include "JupPageHeads.h"

#include "OrkMonitor.h"

#include <algorithm>
#include <climits>

int JupPageHeads::Lines(const OrkDString& aText)
{
  const char* text = aText;
  int lines = static_cast<int>(std::count(text, text + aText.Length(), '\n'));
  // "a\nb" has one newline but counts as 2 lines; "a\n" counts as 1.
  return aText.IsEmpty() || aText[aText.Length() - 1] == '\n' ? lines : lines + 1;
}

void JupPageHeads::Begin(const OrkDString& aTextSoFar, int aHeaderStart)
{
  OrkRequire(0 <= aHeaderStart && aHeaderStart <= aTextSoFar.Length(), "aHeaderStart");
  TheRuns.push_back({Lines(aTextSoFar), INT_MAX, static_cast<const char*>(aTextSoFar) + aHeaderStart});
}

void JupPageHeads::End(const OrkDString& aTextSoFar)
{
  if (!TheRuns.empty())
    TheRuns.back().TheEnd = Lines(aTextSoFar);
}

void JupPageHeads::Append(const JupPageHeads& aHeads, const OrkDString& aTextSoFar, const OrkDString& aText)
{
  // The open end INT_MAX is cut to aText's line count before the offset is added, so the sum
  // cannot overflow from it.
  int offset = Lines(aTextSoFar), end = Lines(aText);
  for (const Run& run : aHeads.TheRuns)
    TheRuns.push_back({run.TheFirst + offset, std::min(run.TheEnd, end) + offset, run.TheHeader});
}

int JupPageHeads::HeaderLinesAt(int aLine) const
{
  for (const Run& run : TheRuns) {
    int lines = Lines(run.TheHeader);
    if (run.TheFirst - lines == aLine)
      return lines;
  }
  return 0;
}

const OrkDString* JupPageHeads::HeaderOf(int aLine) const
{
  for (const Run& run : TheRuns)
    if (run.TheFirst <= aLine && aLine < run.TheEnd)
      return &run.TheHeader;
  return nullptr;
}
