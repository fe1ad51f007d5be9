#include "CgiArgs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

OrkDString UpToNul(const std::string& aText)
{
  return OrkDString(aText.substr(0, aText.find('\0')).c_str());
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
    AddItem(UpToNul(text), OrkDString());
  else
    AddItem(UpToNul(text.substr(0, equals)), UpToNul(text.substr(equals + 1)));
}

// The page owns standard output: what is wrong with the request goes onto
// the answer's page, never ahead of its header.
void CgiArgs::ReadPost()
{
  const char* type = getenv("CONTENT_TYPE");
  if (!type) {
    Refuse("400 Bad Request", "CONTENT_TYPE not set...");
    return;
  }
  if (strcmp(type, "application/x-www-form-urlencoded") != 0) {
    Refuse("415 Unsupported Media Type", "This script can only be used to decode form results. ");
    return;
  }
  const char* length = getenv("CONTENT_LENGTH");
  if (!length) {
    fprintf(stderr, "CONTENT_LENGTH not set.\n");
    return;
  }
  long remaining = atol(length);
  std::string pair;
  int c = 0;
  while (remaining > 0 && (c = getchar()) != EOF) {
    remaining--;
    if (c != '&')
      pair += static_cast<char>(c);
    if (c == '&' || remaining == 0) {
      AddEncodedPair(pair);
      pair.clear();
    }
  }
}

void CgiArgs::ReadGet()
{
  const char* query = getenv("QUERY_STRING");
  if (!query)
    return;
  std::string rest = query;
  while (!rest.empty()) {
    size_t amp = rest.find('&');
    AddEncodedPair(rest.substr(0, amp));
    rest = amp == std::string::npos ? std::string() : rest.substr(amp + 1);
  }
}
