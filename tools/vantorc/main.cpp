// vantorc: turns a program into a finished executable.
//   vantorc raw IMAGE -o PROG.exe [--engine ENGINE.exe]   embed a ready tokenized image
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "startup/scramble.h"
#include "tools/vantorc/embed.h"

namespace {

int Usage() {
  fprintf(stderr, "usage: vantorc raw IMAGE -o PROG.exe [--engine ENGINE.exe]\n");
  return 2;
}

bool ReadAll(const char *path, std::vector<uint8_t> *data) {
  FILE *f = fopen(path, "rb");
  if (f == nullptr) return false;
  uint8_t chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) data->insert(data->end(), chunk, chunk + n);
  bool ok = ferror(f) == 0;
  fclose(f);
  return ok;
}

// The image ends with its terminator, so that the engine reads exactly this text.
int Raw(const char *input, const std::string &output, const std::string &engine) {
  std::vector<uint8_t> image;
  if (!ReadAll(input, &image)) {
    fprintf(stderr, "vantorc: cannot read %s\n", input);
    return 1;
  }
  if (memchr(image.data(), 0, image.size()) != nullptr) {
    fprintf(stderr, "vantorc: %s holds a zero byte, which would end the program there\n", input);
    return 1;
  }
  image.push_back(0);
  Scramble(image.data(), image.size());
  std::string error;
  if (!EmbedImage(engine, output, image.data(), image.size(), &error)) {
    fprintf(stderr, "vantorc: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3 || strcmp(argv[1], "raw") != 0) return Usage();
  const char *input = nullptr;
  std::string output;
  std::string engine = DefaultEngine();
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      output = argv[++i];
    } else if (strcmp(argv[i], "--engine") == 0 && i + 1 < argc) {
      engine = argv[++i];
    } else if (input == nullptr && argv[i][0] != '-') {
      input = argv[i];
    } else {
      return Usage();
    }
  }
  if (input == nullptr || output.empty()) return Usage();
  return Raw(input, output, engine);
}
