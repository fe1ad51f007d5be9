#include "CgiSiteOrigin.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {
std::string Variable(const char* aName)
{
  const char* value = getenv(aName);
  return value ? value : "";
}

// "host:port" without the port of HTTP or HTTPS, which browsers leave out
// of an Origin and servers may keep in the Host.
std::string WithoutDefaultPort(std::string aAuthority)
{
  for (const char* port : {":80", ":443"}) {
    size_t length = strlen(port);
    if (aAuthority.size() > length && aAuthority.compare(aAuthority.size() - length, length, port) == 0)
      return aAuthority.substr(0, aAuthority.size() - length);
  }
  return aAuthority;
}

// The host of "host:port" or "[v6]:port".
std::string HostOf(const std::string& aAuthority)
{
  if (!aAuthority.empty() && aAuthority[0] == '[')
    return aAuthority.substr(0, aAuthority.find(']') + 1);
  return aAuthority.substr(0, aAuthority.find(':'));
}

// The "host:port" of "scheme://host:port/path"; empty for any other text
// ("null", the Origin of a page that has none).
std::string AuthorityOf(const std::string& aUrl)
{
  size_t start = aUrl.find("://");
  if (start == std::string::npos)
    return "";
  start += 3;
  return aUrl.substr(start, aUrl.find_first_of("/?#", start) - start);
}

// The sender named by an Origin or Referer is the site itself.
bool IsSite(const std::string& aUrl)
{
  std::string sender = WithoutDefaultPort(AuthorityOf(aUrl));
  std::string host = Variable("HTTP_HOST");
  if (!host.empty())
    return !sender.empty() && strcasecmp(sender.c_str(), WithoutDefaultPort(host).c_str()) == 0;
  std::string server = Variable("SERVER_NAME");
  return !sender.empty() && !server.empty() && strcasecmp(HostOf(sender).c_str(), server.c_str()) == 0;
}

bool Foreign(OrkDString& aWhy, const char* aHeader, const std::string& aValue)
{
  aWhy.Format("%s %s", aHeader, aValue.substr(0, 100).c_str());
  return false;
}
} // namespace

namespace {
// The Host of the request is one of the names the configuration gives the
// site, or none is given.
bool IsConfiguredHost()
{
  const char* site = getenv("ZEMTRA_SITE");
  if (!site)
    return true;
  std::string requested = Variable("HTTP_HOST");
  std::string host = HostOf(requested.empty() ? Variable("SERVER_NAME") : requested);
  std::istringstream names(site);
  std::string name;
  while (names >> name)
    if (strcasecmp(name.c_str(), host.c_str()) == 0)
      return true;
  return false;
}
} // namespace

bool CgiSiteOrigin::IsOwn(OrkDString& aWhy)
{
  if (!IsConfiguredHost())
    return Foreign(aWhy, "Host", Variable("HTTP_HOST").empty() ? Variable("SERVER_NAME") : Variable("HTTP_HOST"));
  std::string fetchSite = Variable("HTTP_SEC_FETCH_SITE");
  if (fetchSite == "cross-site" || fetchSite == "same-site")
    return Foreign(aWhy, "Sec-Fetch-Site", fetchSite);
  if (getenv("HTTP_ORIGIN"))
    return IsSite(Variable("HTTP_ORIGIN")) || Foreign(aWhy, "Origin", Variable("HTTP_ORIGIN"));
  if (getenv("HTTP_REFERER"))
    return IsSite(Variable("HTTP_REFERER")) || Foreign(aWhy, "Referer", Variable("HTTP_REFERER"));
  return true;
}
