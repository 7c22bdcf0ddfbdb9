// The file system for the host build; the file dialog has no host form.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "statements/file_system.h"

namespace files {

int32_t Copy(const char *from, const char *to, bool failIfExists) {
  // With failIfExists set, an existing target makes the copy return 0 before either file is
  // opened, so that file is left untouched.
  if (failIfExists && access(to, F_OK) == 0) return 0;
  FILE *in = fopen(from, "rb");
  if (in == nullptr) return 0;
  FILE *out = fopen(to, "wb");
  // When the target cannot be opened, ok starts false, the loop never reads, and the source is
  // still closed before 0 is returned.
  bool ok = out != nullptr;
  char chunk[65536];
  size_t n;
  while (ok && (n = fread(chunk, 1, sizeof chunk, in)) > 0) ok = fwrite(chunk, 1, n, out) == n;
  fclose(in);
  // Closing writes out the last buffered bytes, so a failing fclose also makes the copy count as
  // failed.
  if (out != nullptr && fclose(out) != 0) ok = false;
  return ok;
}

int32_t Delete(const char *path) { return unlink(path) == 0; }
int32_t MakeFolder(const char *path) { return mkdir(path, 0777) == 0; }
int32_t RemoveFolder(const char *path) { return rmdir(path) == 0; }

size_t BlockSize(void *block) { return malloc_usable_size(block); }

DialogResult ShowFileDialog(const DialogRequest &, std::string *) { return DialogResult::kFailed; }

}  // namespace files
