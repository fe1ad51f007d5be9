// The lines a web request writes to standard error, which the web server
// keeps in a log of its own choosing: lighttpd's breakage log as they are,
// Apache's mod_cgid its main error log as they are, not the site's. Each
// line is therefore written with the time and the client's address ahead of
// it, so that it can be read wherever it lands.
#ifndef CGIERRORLOG_H
#define CGIERRORLOG_H

class CgiErrorLog
{
public:
  CgiErrorLog() = delete;

  // From here on, every line written to stderr starts with the local time
  // and the client's address (REMOTE_ADDR): "2026-12-16 23:45:01 +0100
  // [client 192.0.2.7] zemtra: ...". Each line goes to the descriptor in
  // one write, so that lines of parallel requests do not mix.
  static void Start();
};

#endif
