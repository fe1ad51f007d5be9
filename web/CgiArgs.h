// The fields of one web request, decoded from the CGI environment and, for
// a posted form, from standard input: pairs in arrival order, duplicates and
// empty pairs included. A posted body is read whole, up to TheBodyLimit
// bytes, before any of it is decoded; a larger one is refused undecoded.
// A body that is refused, or that a request of another method carries, is
// read and thrown away, up to TheDrainLimit bytes: a web server that is
// still writing it to the program would otherwise meet a closed pipe and
// drop the answer (Apache's mod_cgid does).
#ifndef CGIARGS_H
#define CGIARGS_H

#include "CgiItem.h"
#include "OrkArray.h"
#include "OrkRefusal.h"

#include <string>

class CgiArgs
{
public:
  enum Method { NoRequest = 0, Post = 1, Get = 2 };

  // Reads and decodes the request of the environment and standard input.
  CgiArgs();
  ~CgiArgs();
  CgiArgs(const CgiArgs&) = delete;
  CgiArgs& operator=(const CgiArgs&) = delete;

  // The largest posted body answered: a timesheet form is a few kilobytes.
  static const long TheBodyLimit = 1024 * 1024;
  // The most fields a request may hold: a timesheet of a hundred projects
  // has fewer than a thousand. More are refused before one is decoded.
  static const long TheFieldLimit = 10000;
  // The most of a refused body read away. A server refuses larger bodies
  // itself when it is set up with the request limit of TheBodyLimit.
  static constexpr long TheDrainLimit = 16 * 1024 * 1024;
  // How far short of TheBodyLimit a server cuts off a body sent without its
  // length that was larger (Apache passes on up to one piece less).
  static constexpr long TheCutMargin = 8192;
  // The field of the password, which a form sent in UTF-8 or windows-1252
  // hands over in UTF-8, as typed; every other field is ISO-8859-1.
  static constexpr const char* ThePasswordField = "Passwd";

  // A GET or POST request is present.
  bool IsCgi() const { return TheMethod != NoRequest; }
  bool IsPost() const { return TheMethod == Post; }
  // A HEAD request, answered as a GET without the page.
  bool IsHead() const { return TheHead; }
  // A web server started the program, whatever it asks: such a run answers
  // with a page and never takes another road.
  bool IsWebServerCall() const { return TheWebServerCall; }
  // Refused, with a text for the page, when the request cannot be answered
  // by a command; then RefusalStatus is the HTTP status of the answer
  // ("415 Unsupported Media Type"), empty otherwise.
  const OrkRefusal& Refusal() const { return TheRefusal; }
  const OrkDString& RefusalStatus() const { return TheRefusalStatus; }

  bool FindValue(const char* aName, OrkDString& aValue) const;
  void ScriptName(OrkDString& aOut) const;
  void AddItem(const OrkDString& aName, const OrkDString& aValue);
  int Count() const { return TheItems.Size(); }
  const CgiItem& Item(int aIndex) const { return TheItems[aIndex]; }

  // One pair as it arrived ("a+b=%21"): blanks, escapes, the split at the
  // first "=". A decoded NUL, which the strings of the program cannot hold,
  // becomes the control character SUB (0x1a): a value is never cut short
  // and never matches what it would match without the NUL.
  void AddEncodedPair(const std::string& aPair);

private:
  void AddEncodedPairs(const std::string& aText);
  // Fields sent in UTF-8 in the page's charset, but for the password,
  // which stays in UTF-8; false, with nothing changed and the page's reason
  // in aReason, when one holds a character ISO-8859-1 does not have (the
  // reason names it and its field) or bytes that are not UTF-8.
  bool TakeUtf8(OrkDString& aReason);
  // Fields sent in windows-1252 (what a browser sends for a page in
  // ISO-8859-1) in UTF-8.
  void TakeWindows1252();
  void ReadPost();
  void ReadGet();
  // Reads what is left of the body CONTENT_LENGTH announces, in pieces;
  // without one, all there is (up to TheDrainLimit). The bytes read.
  long DrainBody();
  void Refuse(const char* aStatus, const char* aText);

  OrkArray<CgiItem> TheItems;
  int TheMethod;
  bool TheWebServerCall;
  bool TheHead;
  bool TheBodyRead;
  OrkRefusal TheRefusal;
  OrkDString TheRefusalStatus;
};

#endif
