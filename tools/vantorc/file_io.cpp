// Whole files in and out.
#include "tools/vantorc/file_io.h"

#include <cstdio>

bool ReadWholeFile(const std::string &path, std::string *data) {
  FILE *f = fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  // data is cleared only once the file is open, so a failed open leaves it untouched.
  data->clear();
  char chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) data->append(chunk, n);
  // fread returns 0 at both end of file and error; ferror tells them apart.
  bool ok = ferror(f) == 0;
  fclose(f);
  return ok;
}

bool WriteWholeFile(const std::string &path, const std::string &data) {
  FILE *f = fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose is checked because buffered data is only written out on close.
  return fclose(f) == 0 && ok;
}
