// Pieces of text that several period reports share: the title line with the
// moment of writing, a project's description block and the report rules.
#ifndef TYKRPTTEXT_H
#define TYKRPTTEXT_H

#include "OrkDString.h"

class OrkDate;
class TykMdlProjectOrkHandle;

// Replaces the text by the title, indented by 25 blanks, and the moment of
// writing as the C library writes it.
void TykRptTitle(OrkDString& aText, const char* aTitle);
// "${year}${month}${date}" of a period bound.
OrkDString TykRptDay(const OrkDate& aDate);
// The description, the remarks wrapped, the period and, for a closed
// project, a line saying so.
void TykRptProjectBlock(OrkDString& aText, TykMdlProjectOrkHandle& aProject, const OrkDate& aFrom,
                        const OrkDate& aTo);
// The 80-column rule of the period reports: 60 and then 20 characters.
void TykRptRule(OrkDString& aText, char aCharacter);

#endif
