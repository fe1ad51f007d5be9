// Whether a request was sent by the site's own pages, as the browser tells
// in its headers. A page of another site can make a person's browser post
// to the login (a form, or a script's fetch that needs no answer): such a
// post is refused unchecked, so that no page a person visits can spend the
// failed logins allowed to the person's name or address.
#ifndef CGISITEORIGIN_H
#define CGISITEORIGIN_H

#include "OrkDString.h"

class CgiSiteOrigin
{
public:
  CgiSiteOrigin() = delete;

  // False, with the header that says so in aWhy, when the browser names
  // another origin as the sender: Sec-Fetch-Site "cross-site" or
  // "same-site", an Origin other than the site's own, or (without an
  // Origin) a Referer of another host. The site's own is the Host of the
  // request (HTTP_HOST), else the server's name (SERVER_NAME). A request
  // that names none of them (an older browser, a script) is the site's own.
  static bool IsOwn(OrkDString& aWhy);
  // False, with the Host in aHost and the names taken in aNames, when the
  // request was made to a name that is not the site's: a page whose name
  // was made to lead to the server (DNS rebinding) sends its own name as
  // the Host and the Origin alike, and would pass IsOwn. The site's names
  // are those ZEMTRA_SITE gives (blank-separated, each "host" for any port
  // or "host:port" for that port alone), else the machine's own (localhost,
  // its host name and the names /etc/hosts gives it). A Host that is an address
  // (127.0.0.1, [::1]:8443) is the origin of no other page, and a request
  // without a Host comes from no browser: both are the site's.
  static bool IsSiteHost(OrkDString& aHost, OrkDString& aNames);
};

#endif
