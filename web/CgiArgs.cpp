#include "CgiArgs.h"

#include "OrkTypedText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {
// The value of one escape digit; any character gives one, so a malformed
// escape decodes instead of failing.
int DigitValue(unsigned char aChar)
{
  return aChar <= 64 ? aChar - 48 : (aChar & ~0x20) - 55;
}

// "%" with two characters after it becomes one byte; a "%" too close to
// the end stays as it is.
std::string Unescape(const std::string& aText)
{
  std::string out;
  for (size_t i = 0; i < aText.size(); i++) {
    if (aText[i] == '%' && i + 2 < aText.size()) {
      out += static_cast<char>((16 * DigitValue(aText[i + 1]) + DigitValue(aText[i + 2])) & 0xff);
      i += 2;
    } else {
      out += aText[i];
    }
  }
  return out;
}

OrkDString WithoutNul(std::string aText)
{
  for (char& c : aText)
    if (c == '\0')
      c = '\x1a';
  return OrkDString(aText.c_str());
}

std::string Trimmed(const std::string& aText)
{
  size_t first = aText.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : aText.substr(first, aText.find_last_not_of(" \t") + 1 - first);
}

enum class Charset { Unnamed, Latin1, Windows1252, Utf8, Other };

// A charset the form names by its type's parameter or its field alike.
const char* const TheUnreadCharset = "The form is in a charset this service does not read.";

// The charset a form names: the page's own (ISO-8859-1, of which ASCII is
// a part), windows-1252, UTF-8, or another one, which is refused.
Charset CharsetOf(std::string aName)
{
  if (aName.size() >= 2 && aName.front() == '"' && aName.back() == '"')
    aName = aName.substr(1, aName.size() - 2);
  for (const char* latin1 : {"iso-8859-1", "latin1", "iso_8859-1", "us-ascii"})
    if (strcasecmp(aName.c_str(), latin1) == 0)
      return Charset::Latin1;
  for (const char* windows : {"windows-1252", "cp1252"})
    if (strcasecmp(aName.c_str(), windows) == 0)
      return Charset::Windows1252;
  return OrkIsUtf8Name(aName.c_str()) ? Charset::Utf8 : Charset::Other;
}

// The field a browser fills with the charset it encoded the form in: a
// page of ISO-8859-1 is sent in windows-1252, whatever the browser names.
const char* const TheCharsetField = "_charset_";

// The form's media type in any case, alone or with the charset the browser
// encoded the form in; false for another media type.
bool IsFormType(const char* aType, Charset& aCharset)
{
  std::string type = aType;
  size_t semicolon = type.find(';');
  aCharset = Charset::Unnamed;
  if (strcasecmp(Trimmed(type.substr(0, semicolon)).c_str(), "application/x-www-form-urlencoded") != 0)
    return false;
  if (semicolon == std::string::npos)
    return true;
  std::string parameter = Trimmed(type.substr(semicolon + 1));
  if (strncasecmp(parameter.c_str(), "charset=", 8) != 0 || parameter.find(';') != std::string::npos)
    return false;
  aCharset = CharsetOf(Trimmed(parameter.substr(8)));
  return true;
}

// The fields of a body or query: "&" separates them.
long FieldCount(const std::string& aText)
{
  return aText.empty() ? 0 : long(std::count(aText.begin(), aText.end(), '&')) + 1;
}

// CONTENT_LENGTH as a number of at most 18 digits, else -1.
long BodyLength(const char* aText)
{
  size_t digits = strspn(aText, "0123456789");
  if (digits == 0 || digits > 18 || aText[digits] != '\0')
    return -1;
  return atol(aText);
}
} // namespace

CgiArgs::CgiArgs() : TheMethod(NoRequest), TheWebServerCall(false), TheHead(false), TheBodyRead(false)
{
  const char* method = getenv("REQUEST_METHOD");
  if (!method)
    return;
  TheWebServerCall = true;
  if (strcmp(method, "POST") == 0) {
    TheMethod = Post;
    ReadPost();
  } else if (strcmp(method, "GET") == 0 || strcmp(method, "HEAD") == 0) {
    TheMethod = Get;
    TheHead = method[0] == 'H';
    ReadGet();
  } else {
    Refuse("405 Method Not Allowed", "Only GET, HEAD and POST requests are answered.");
  }
  if (!TheBodyRead)
    DrainBody();
}

CgiArgs::~CgiArgs() {}

void CgiArgs::Refuse(const char* aStatus, const char* aText)
{
  TheRefusalStatus = aStatus;
  TheRefusal = OrkRefusal::Because(aText);
}

bool CgiArgs::FindValue(const char* aName, OrkDString& aValue) const
{
  for (int i = 0; i < TheItems.Size(); i++) {
    if (TheItems[i].HasName(aName)) {
      TheItems[i].GetValue(aValue);
      return true;
    }
  }
  return false;
}

void CgiArgs::ScriptName(OrkDString& aOut) const
{
  const char* name = getenv("SCRIPT_NAME");
  aOut = name ? name : "";
}

void CgiArgs::AddItem(const OrkDString& aName, const OrkDString& aValue)
{
  TheItems.Append(CgiItem(aName, aValue));
}

void CgiArgs::AddEncodedPair(const std::string& aPair)
{
  std::string text = aPair;
  for (char& c : text)
    if (c == '+')
      c = ' ';
  text = Unescape(text);
  size_t equals = text.find('=');
  if (equals == std::string::npos)
    AddItem(WithoutNul(text), OrkDString());
  else
    AddItem(WithoutNul(text.substr(0, equals)), WithoutNul(text.substr(equals + 1)));
}

void CgiArgs::AddEncodedPairs(const std::string& aText)
{
  size_t at = 0;
  while (at < aText.size()) {
    size_t amp = aText.find('&', at);
    if (amp == std::string::npos)
      amp = aText.size();
    AddEncodedPair(aText.substr(at, amp - at));
    at = amp + 1;
  }
}

// The page owns standard output: what is wrong with the request goes onto
// the answer's page, never ahead of its header. A body over the limit is
// refused without being kept, so that its size costs no memory; one
// shorter than announced was cut off, and none of it is taken.
void CgiArgs::ReadPost()
{
  const char* type = getenv("CONTENT_TYPE");
  if (!type) {
    Refuse("400 Bad Request", "CONTENT_TYPE not set...");
    return;
  }
  Charset charset;
  if (!IsFormType(type, charset)) {
    Refuse("415 Unsupported Media Type", "This script can only be used to decode form results. ");
    return;
  }
  if (charset == Charset::Other) {
    Refuse("415 Unsupported Media Type", TheUnreadCharset);
    return;
  }
  const char* lengthText = getenv("CONTENT_LENGTH");
  if (!lengthText) {
    // Read away to its end first. A server that limits bodies to the
    // program's limit (Apache's LimitRequestBody) passes a larger one on
    // cut off a little short of it, and answers 413 itself: so is it
    // answered and logged here too.
    TheBodyRead = true;
    long read = DrainBody();
    OrkDString text;
    if (read > TheBodyLimit - TheCutMargin) {
      text.Format("The form, sent without its length, is larger than this service accepts (%ld bytes came).", read);
      Refuse("413 Payload Too Large", text);
    } else {
      text.Format("A form is answered only when its length is sent ahead (CONTENT_LENGTH): the %ld bytes that came "
                  "without it were read away.", read);
      Refuse("411 Length Required", text);
    }
    return;
  }
  long length = BodyLength(lengthText);
  if (length < 0) {
    Refuse("400 Bad Request", "CONTENT_LENGTH is not a length.");
    return;
  }
  if (length > TheBodyLimit) {
    Refuse("413 Payload Too Large", "The form is larger than this service accepts.");
    return;
  }
  std::string body(static_cast<size_t>(length), '\0');
  TheBodyRead = true;
  if (fread(&body[0], 1, body.size(), stdin) != body.size()) {
    Refuse("400 Bad Request", "The form arrived incomplete.");
    return;
  }
  if (FieldCount(body) > TheFieldLimit) {
    Refuse("413 Payload Too Large", "The form has more fields than this service accepts.");
    return;
  }
  AddEncodedPairs(body);
  OrkDString named;
  // A field left empty (a script that copies the form's fields) names none.
  if (charset == Charset::Unnamed && FindValue(TheCharsetField, named) && !named.IsEmpty())
    charset = CharsetOf(static_cast<const char*>(named)) == Charset::Latin1 ? Charset::Windows1252
                                                                           : CharsetOf(static_cast<const char*>(named));
  if (charset == Charset::Other) {
    Refuse("415 Unsupported Media Type", TheUnreadCharset);
    return;
  }
  if (charset == Charset::Windows1252)
    TakeWindows1252();
  OrkDString reason;
  if ((charset == Charset::Utf8 || charset == Charset::Windows1252) && !TakeUtf8(reason))
    Refuse("400 Bad Request", reason);
}

void CgiArgs::TakeWindows1252()
{
  OrkDString name, value;
  for (int i = 0; i < TheItems.Size(); i++) {
    TheItems[i].GetName(name);
    TheItems[i].GetValue(value);
    TheItems[i] = CgiItem(OrkWindows1252ToUtf8(name), OrkWindows1252ToUtf8(value));
  }
}

// A body sent in chunks has no CONTENT_LENGTH (Apache's mod_cgid passes it
// on so): it is read to its end. A GET or HEAD carries none.
long CgiArgs::DrainBody()
{
  const char* lengthText = getenv("CONTENT_LENGTH");
  long left = lengthText ? std::min(BodyLength(lengthText), TheDrainLimit) : TheMethod == Get ? 0 : TheDrainLimit;
  long read = 0;
  char piece[65536];
  while (left > 0) {
    size_t got = fread(piece, 1, std::min(sizeof piece, size_t(left)), stdin);
    if (got == 0)
      break;
    left -= long(got);
    read += long(got);
  }
  return read;
}

bool CgiArgs::TakeUtf8(OrkDString& aReason)
{
  std::vector<CgiItem> taken;
  OrkDString name, value, latin1Name, latin1Value, refusal;
  for (int i = 0; i < TheItems.Size(); i++) {
    TheItems[i].GetName(name);
    TheItems[i].GetValue(value);
    // A password is checked as it was typed, in UTF-8: the hash of any
    // character may be stored, whether ISO-8859-1 has it or not.
    bool password = TheItems[i].HasName(ThePasswordField);
    if (!OrkIsUtf8Text(name) || !OrkIsUtf8Text(value)) {
      aReason = "The form is not UTF-8, the charset it says it is in.";
      return false;
    }
    if (!OrkTypedToLatin1(name, true, latin1Name, refusal, false) ||
        (!password && !OrkTypedToLatin1(value, true, latin1Value, refusal, false))) {
      // "Text refused: U+20AC is not a character of ISO-8859-1, ..."
      const char* why = strchr(refusal, ':');
      aReason.Format("The form is refused: in its field %s,%s", static_cast<const char*>(OrkLineForLatin1(name, true)),
                     why ? why + 1 : static_cast<const char*>(refusal));
      return false;
    }
    taken.emplace_back(latin1Name, password ? value : latin1Value);
  }
  for (int i = 0; i < TheItems.Size(); i++)
    TheItems[i] = taken[size_t(i)];
  return true;
}

void CgiArgs::ReadGet()
{
  const char* query = getenv("QUERY_STRING");
  if (query && FieldCount(query) > TheFieldLimit)
    Refuse("413 Payload Too Large", "The query has more fields than this service accepts.");
  else if (query)
    AddEncodedPairs(query);
}
