// Binary standard streams, where the C runtime knows a text mode.
#include "tools/vantorc/standard_streams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}
#else
void UseBinaryStandardStreams() {}  // POSIX streams are bytes already
#endif
