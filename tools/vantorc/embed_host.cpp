// The native vantorc (Linux) has no resource-update functions: it checks programs and serves
// editors, and leaves making executables to the Windows vantorc.
#include <unistd.h>

#include "tools/vantorc/embed.h"

namespace {

const char kNoExecutables[] =
    "this vantorc cannot write Windows executables: build with the Windows vantorc "
    "(scripts/vantorc)";

}  // namespace

std::string CompilerFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  std::string folder(path, static_cast<size_t>(n));
  return folder.substr(0, folder.find_last_of('/') + 1);
}

bool EmbedImage(const std::string &, const std::string &, const uint8_t *, size_t,
                const std::vector<ExtraResource> &, std::string *error) {
  *error = kNoExecutables;
  return false;
}

bool ReadEmbeddedImage(const std::string &, std::string *, std::string *error) {
  *error = kNoExecutables;
  return false;
}
