#include "HtmPage.h"

#include "HtmEncode.h"

namespace {
void PrintMeta(OrkDString& aOut, const char* aName, const OrkDString& aText)
{
  if (aText.IsEmpty())
    return;
  OrkDString text = aText;
  HtmEscape(text);
  OrkDString line;
  line.Format("<META NAME=\"%s\" CONTENT=\"%s\">\n", aName, static_cast<const char*>(text));
  aOut += line;
}

void PrintColor(OrkDString& aOut, const char* aAttribute, HtmColor& aColor)
{
  aOut += aAttribute;
  aColor.Print(aOut);
}
} // namespace

HtmPage::HtmPage()
    : TheHeader(false), TheText(0, 0, 0), TheBackground(255, 255, 204), TheLink(0, 0, 255),
      TheVisitedLink(156, 0, 99), TheActiveLink(255, 0, 0)
{
}

HtmPage::~HtmPage() {}

void HtmPage::Print(OrkDString& aOut)
{
  if (TheHeader)
    PrintHeader(aOut);
  aOut += "<HTML>\n<HEAD>\n";
  PrintHead(aOut);
  PrintBody(aOut);
  aOut += "</HTML>\n";
}

void HtmPage::AddHeaderLine(const char* aLine)
{
  TheHeaderLines += aLine;
  TheHeaderLines += "\n";
}

// Pages carry the login token and the user's hours: no cache may keep them,
// and no other site may show them in a frame (where a click on them could
// be steered). The charset is that of the stored texts, and browsers post
// forms in it.
void HtmPage::PrintHeader(OrkDString& aOut) const
{
  if (!TheStatus.IsEmpty()) {
    aOut += "Status: ";
    aOut += TheStatus;
    aOut += "\n";
  }
  aOut += "Content-type: text/html; charset=iso-8859-1\nCache-Control: no-store\n"
          "X-Frame-Options: DENY\nContent-Security-Policy: frame-ancestors 'none'\n";
  aOut += TheHeaderLines;
  aOut += "\n";
}

void HtmPage::PrintHead(OrkDString& aOut) const
{
  aOut += "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n";
  PrintMeta(aOut, "GENERATOR", TheGenerator);
  PrintMeta(aOut, "Author", TheAuthor);
  PrintMeta(aOut, "Description", TheDescription);
  PrintMeta(aOut, "Keywords", TheKeywords);
  OrkDString title = TheTitle;
  HtmEscape(title);
  aOut += "<TITLE>";
  aOut += title;
  aOut += "</TITLE>\n</HEAD>\n";
}

void HtmPage::PrintBody(OrkDString& aOut)
{
  aOut += "<BODY";
  PrintColor(aOut, " TEXT=", TheText);
  PrintColor(aOut, " BGCOLOR=", TheBackground);
  PrintColor(aOut, " LINK=", TheLink);
  PrintColor(aOut, " VLINK=", TheVisitedLink);
  PrintColor(aOut, " ALINK=", TheActiveLink);
  aOut += ">\n";
  HtmComposite::Print(aOut);
  aOut += "</BODY>\n";
}
