// Text made safe for a page.
#ifndef HTMENCODE_H
#define HTMENCODE_H

class OrkDString;

// Plain text: "<", ">", "&", the Latin-1 letters with an entity name, and
// every blank after a blank as "&nbsp;".
void HtmEncode(OrkDString& aText);
// Text inside an attribute value in double quotes, an option or PRE:
// "&", "<", ">" and the double quote, so that stored or typed text never
// becomes markup. Shown in a browser, the text reads as it was.
void HtmEscape(OrkDString& aText);

#endif
