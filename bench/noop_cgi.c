/* The cheapest CGI program: the yardstick of the web benchmark. */
#include <stdio.h>

int main(void)
{
  fputs("Content-type: text/html\n\n<HTML></HTML>\n", stdout);
  return 0;
}
