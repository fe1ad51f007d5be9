/* Plays another login for the program under test: getpwuid_r answers the
   real entry with the name from ZEMTRA_PLAY_LOGIN and the full name from
   ZEMTRA_PLAY_GECOS, so that a test sees logins that useradd takes but no
   test may leave behind ("hrm$"). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

int getpwuid_r(uid_t aUser, struct passwd* aEntry, char* aBuffer, size_t aSize, struct passwd** aFound)
{
  typedef int (*Real)(uid_t, struct passwd*, char*, size_t, struct passwd**);
  Real real = (Real)dlsym(RTLD_NEXT, "getpwuid_r");
  int error = real(aUser, aEntry, aBuffer, aSize, aFound);
  if (error != 0 || *aFound == NULL || aUser != getuid())
    return error;
  char* login = getenv("ZEMTRA_PLAY_LOGIN");
  char* gecos = getenv("ZEMTRA_PLAY_GECOS");
  if (login != NULL)
    aEntry->pw_name = login;
  if (gecos != NULL)
    aEntry->pw_gecos = gecos;
  return 0;
}
