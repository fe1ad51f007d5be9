#include "CgiSiteOrigin.h"

#include "OrkFiles.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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

// The names /etc/hosts gives the host name's address along with it (the
// name in full among them): read, not asked of the resolver, so that no
// Host a request sends makes the program wait on the network.
std::vector<std::string> HostsNames(const std::string& aHost)
{
  std::vector<std::string> names;
  std::string bytes;
  OrkDString why;
  if (aHost.empty() || !OrkReadInputFile("/etc/hosts", bytes, why))
    return names;
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> entry{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    if (entry.size() > 1 && std::any_of(entry.begin() + 1, entry.end(), [&aHost](const std::string& aName) {
          return strcasecmp(aName.c_str(), aHost.c_str()) == 0;
        }))
      names.insert(names.end(), entry.begin() + 1, entry.end());
  }
  return names;
}

// A name in full ends with the root's dot ("localhost.", "host.:8080"):
// the same name without it.
std::string WithoutRootDot(std::string aHost)
{
  size_t end = aHost.empty() || aHost[0] == '[' ? std::string::npos : aHost.find(':');
  size_t dot = (end == std::string::npos ? aHost.size() : end);
  if (dot > 1 && aHost[dot - 1] == '.')
    aHost.erase(dot - 1, 1);
  return aHost;
}

// The machine's own names: localhost, its host name and the names
// /etc/hosts gives it; aNames lists them.
bool IsOwnName(const std::string& aHost, std::string& aNames)
{
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  std::vector<std::string> names = {"localhost", host};
  for (const std::string& name : HostsNames(host))
    if (std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  bool own = false;
  for (const std::string& name : names) {
    if (name.empty())
      continue;
    own = own || IsNamed(aHost, name);
    aNames += (aNames.empty() ? "" : " ") + name;
  }
  return own;
}
} // namespace

bool CgiSiteOrigin::IsSiteHost(OrkDString& aHost, OrkDString& aNames)
{
  std::string host = Variable("HTTP_HOST"), names;
  aHost = host.c_str();
  host = WithoutRootDot(host);
  if (host.empty() || IsAddress(HostOf(host)))
    return true;
  // A ZEMTRA_SITE of blanks alone gives no name: as when it is not set.
  const char* site = getenv("ZEMTRA_SITE");
  if (!site || std::string(site).find_first_not_of(" \t") == std::string::npos) {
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
