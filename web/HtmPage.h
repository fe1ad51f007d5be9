// A whole HTML document, optionally preceded by the CGI header lines.
#ifndef HTMPAGE_H
#define HTMPAGE_H

#include "HtmColor.h"
#include "HtmComposite.h"
#include "OrkDString.h"

class HtmPage : public HtmComposite
{
public:
  HtmPage();
  ~HtmPage() override;
  void Print(OrkDString& aOut) override;

  void SetHeader(bool aOn) { TheHeader = aOn; }
  // An HTTP status for the header ("503 Service Unavailable"); none means
  // the server's default, success.
  void SetStatus(const char* aStatus) { TheStatus = aStatus; }
  // One more line of the header ("Retry-After: 60"), without its line end.
  void AddHeaderLine(const char* aLine);
  void SetTitle(const char* aTitle) { TheTitle = aTitle; }
  void SetGenerator(const char* aText) { TheGenerator = aText; }
  void SetAuthor(const char* aText) { TheAuthor = aText; }
  void SetKeywords(const char* aText) { TheKeywords = aText; }
  void SetDescription(const char* aText) { TheDescription = aText; }

private:
  void PrintHeader(OrkDString& aOut) const;
  void PrintHead(OrkDString& aOut) const;
  void PrintBody(OrkDString& aOut);

  bool TheHeader;
  OrkDString TheStatus;
  OrkDString TheHeaderLines;
  OrkDString TheTitle;
  HtmColor TheText;
  HtmColor TheBackground;
  HtmColor TheLink;
  HtmColor TheVisitedLink;
  HtmColor TheActiveLink;
  OrkDString TheGenerator;
  OrkDString TheAuthor;
  OrkDString TheKeywords;
  OrkDString TheDescription;
};

#endif
