// vantor-host: runs a program image natively, for tests, sanitizers, fuzzing and benchmarks.
// Exit status 1 after a run-time error (its report on standard error), else 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/vantor.h"

namespace {

char *ReadFile(const char *path) {
  FILE *f = fopen(path, "rb");
  if (f == nullptr) return nullptr;
  size_t size = 0;
  size_t capacity = 4096;
  char *text = static_cast<char *>(malloc(capacity + 1));
  size_t n;
  while ((n = fread(text + size, 1, capacity - size, f)) > 0) {
    size += n;
    if (size == capacity) {
      capacity *= 2;
      text = static_cast<char *>(realloc(text, capacity + 1));
    }
  }
  fclose(f);
  text[size] = '\0';
  return text;
}

// The folder of the image, with its final slash, as the program folder.
void ImageFolder(const char *path, TextBuffer *folder) {
  folder->Assign(path);
  char *slash = strrchr(folder->Text(), '/');
  if (slash != nullptr) {
    slash[1] = '\0';
  } else {
    folder->Assign("./");
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: vantor-host IMAGE\n");
    return 2;
  }
  char *image = ReadFile(argv[1]);
  if (image == nullptr) {
    fprintf(stderr, "vantor-host: cannot read %s\n", argv[1]);
    return 2;
  }
  int status = 0;
  Vantor *vm = new Vantor(image);
  if (vm->Init()) {
    ImageFolder(argv[1], &vm->programFolder);
    vm->Run(0, 0);
    status = vm->errorCode != 0 ? 1 : 0;
  }
  delete vm;
  free(image);
  return status;
}
