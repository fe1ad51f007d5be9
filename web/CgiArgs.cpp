#include "CgiArgs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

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

// The form's media type in any case, alone or with the charset the browser
// encoded the form in (that of the page, which the header names).
bool IsFormType(const char* aType)
{
  std::string type = aType;
  size_t semicolon = type.find(';');
  if (strcasecmp(Trimmed(type.substr(0, semicolon)).c_str(), "application/x-www-form-urlencoded") != 0)
    return false;
  if (semicolon == std::string::npos)
    return true;
  std::string parameter = Trimmed(type.substr(semicolon + 1));
  return strncasecmp(parameter.c_str(), "charset=", 8) == 0 && parameter.find(';') == std::string::npos;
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

CgiArgs::CgiArgs() : TheMethod(NoRequest), TheWebServerCall(false)
{
  const char* method = getenv("REQUEST_METHOD");
  if (!method)
    return;
  TheWebServerCall = true;
  if (strcmp(method, "POST") == 0) {
    TheMethod = Post;
    ReadPost();
  } else if (strcmp(method, "GET") == 0) {
    TheMethod = Get;
    ReadGet();
  } else {
    Refuse("405 Method Not Allowed", "Only GET and POST requests are answered.");
  }
}

CgiArgs::~CgiArgs() {}

void CgiArgs::Refuse(const char* aStatus, const char* aText)
{
  TheRefusalStatus = aStatus;
  TheRefusalText = aText;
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
// refused before a byte of it is read, so that its size costs nothing; one
// shorter than announced was cut off, and none of it is taken.
void CgiArgs::ReadPost()
{
  const char* type = getenv("CONTENT_TYPE");
  if (!type) {
    Refuse("400 Bad Request", "CONTENT_TYPE not set...");
    return;
  }
  if (!IsFormType(type)) {
    Refuse("415 Unsupported Media Type", "This script can only be used to decode form results. ");
    return;
  }
  const char* lengthText = getenv("CONTENT_LENGTH");
  long length = lengthText ? BodyLength(lengthText) : -1;
  if (length < 0) {
    Refuse("400 Bad Request", lengthText ? "CONTENT_LENGTH is not a length." : "CONTENT_LENGTH not set.");
    return;
  }
  if (length > TheBodyLimit) {
    Refuse("413 Payload Too Large", "The form is larger than this service accepts.");
    return;
  }
  std::string body(static_cast<size_t>(length), '\0');
  if (fread(&body[0], 1, body.size(), stdin) != body.size()) {
    Refuse("400 Bad Request", "The form arrived incomplete.");
    return;
  }
  AddEncodedPairs(body);
}

void CgiArgs::ReadGet()
{
  const char* query = getenv("QUERY_STRING");
  if (query)
    AddEncodedPairs(query);
}
