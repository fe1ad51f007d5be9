// The zemtra executable: start-up and the choice of front end.
#include <cstdio>
#include <cstring>

namespace {
void PrintUsage(const char* program)
{
  printf("Usage: %s [options]\n", program);
  printf("Options:\n");
  printf("   -help                      Print this help text.\n");
  printf("   -compile [source file(s)]  Compile description source.\n");
  printf("   -addsrc [source file(s)]   Add source to make utility.\n");
  printf("   -strip                     Remove make information.\n");
  printf("   -dev                       Open development tools.\n");
  printf("   -cmd                       Start in command mode.\n");
  printf("   -exec <Command file>       Execute command file.\n");
  printf("   -log                       Opens logger tool.\n");
  printf("   -logall                    Switch log on all.\n");
  printf("   -lf <log file>             Assign a trace log file.\n");
  printf("   -createsdb                 Create setup db if does not exist.\n");
  printf("   -nwc                       Disable wait-cursor for slow X-servers.\n");
  printf("It is also possible to specify any standard X option.\n");
}
} // namespace

int main(int argc, char** argv)
{
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-help") == 0) {
      PrintUsage(argv[0]);
      return 0;
    }
  }
  fprintf(stderr, "%s: only -help is available in this build.\n", argv[0]);
  return 1;
}
