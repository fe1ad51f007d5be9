#include "CgiSiteOrigin.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <unistd.h>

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
// A host that is an address, not a name: no page but the server's own
// has it as its origin.
bool IsAddress(const std::string& aHost)
{
  unsigned char address[sizeof(in6_addr)];
  if (aHost.size() > 2 && aHost.front() == '[' && aHost.back() == ']')
    return inet_pton(AF_INET6, aHost.substr(1, aHost.size() - 2).c_str(), address) == 1;
  return inet_pton(AF_INET, aHost.c_str(), address) == 1;
}

// The Host is the name: "host" for any port, "host:port" for that port.
bool IsNamed(const std::string& aHost, const std::string& aName)
{
  if (HostOf(aName) == aName)
    return strcasecmp(HostOf(aHost).c_str(), aName.c_str()) == 0;
  return strcasecmp(WithoutDefaultPort(aHost).c_str(), WithoutDefaultPort(aName).c_str()) == 0;
}

// The machine's own names: localhost, its host name, and that name in full
// as the resolver gives it (asked last, and only for a Host none of the
// others is).
bool IsOwnName(const std::string& aHost, std::string& aNames)
{
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  aNames = "localhost " + std::string(host);
  if (IsNamed(aHost, "localhost") || (host[0] && IsNamed(aHost, host)))
    return true;
  addrinfo hints = {};
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  if (!host[0] || getaddrinfo(host, nullptr, &hints, &found) != 0)
    return false;
  std::string full = found->ai_canonname ? found->ai_canonname : "";
  freeaddrinfo(found);
  if (full.empty() || full == host)
    return false;
  aNames += " " + full;
  return IsNamed(aHost, full);
}
} // namespace

bool CgiSiteOrigin::IsSiteHost(OrkDString& aHost, OrkDString& aNames)
{
  std::string host = Variable("HTTP_HOST"), names;
  aHost = host.c_str();
  if (host.empty() || IsAddress(HostOf(host)))
    return true;
  const char* site = getenv("ZEMTRA_SITE");
  if (!site) {
    bool own = IsOwnName(host, names);
    aNames.Format("this machine's names, as ZEMTRA_SITE gives none: %s", names.c_str());
    return own;
  }
  aNames.Format("ZEMTRA_SITE: %s", std::string(site).substr(0, 200).c_str());
  std::istringstream configured(site);
  std::string name;
  while (configured >> name)
    if (IsNamed(host, name))
      return true;
  return false;
}

bool CgiSiteOrigin::IsOwn(OrkDString& aWhy)
{
  std::string fetchSite = Variable("HTTP_SEC_FETCH_SITE");
  if (fetchSite == "cross-site" || fetchSite == "same-site")
    return Foreign(aWhy, "Sec-Fetch-Site", fetchSite);
  if (getenv("HTTP_ORIGIN"))
    return IsSite(Variable("HTTP_ORIGIN")) || Foreign(aWhy, "Origin", Variable("HTTP_ORIGIN"));
  if (getenv("HTTP_REFERER"))
    return IsSite(Variable("HTTP_REFERER")) || Foreign(aWhy, "Referer", Variable("HTTP_REFERER"));
  return true;
}
