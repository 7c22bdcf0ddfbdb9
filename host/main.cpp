// vantor-host: runs a program natively, for tests, sanitizers, fuzzing and benchmarks. A .vtb
// source is compiled in memory first; any other file is taken as a ready program image.
// Exit status 1 after a compile error (file:line:col: message) or a run-time error (its
// report), both on standard error; 2 for a wrong command line or an unreadable file; else 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "interp/vantor.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/file_io.h"

namespace {

bool IsSource(const std::string &path) {
  size_t n = path.size();
  return n > 4 && strcasecmp(path.c_str() + n - 4, ".vtb") == 0;
}

// The folder of the program, with its final slash, as the program folder.
void ProgramFolder(const char *path, TextBuffer *folder) {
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
    fprintf(stderr, "usage: vantor-host PROG.vtb|IMAGE\n");
    return 2;
  }
  std::string text;
  if (!ReadWholeFile(argv[1], &text)) {
    fprintf(stderr, "vantor-host: cannot read %s\n", argv[1]);
    return 2;
  }
  if (IsSource(argv[1])) {
    std::string image;
    std::vector<CompileError> errors;
    if (!CompileProgram(text, &image, &errors)) {
      for (const CompileError &e : errors) {
        fprintf(stderr, "%s\n", FormatCompileError(argv[1], e).c_str());
      }
      return 1;
    }
    text = image;
  }
  // the engine reads the image up to its terminator and writes into it
  std::vector<char> image(text.begin(), text.end());
  image.push_back('\0');
  int status = 0;
  Vantor *vm = new Vantor(image.data());
  if (vm->Init()) {
    ProgramFolder(argv[1], &vm->programFolder);
    vm->Run(0, 0);
    status = vm->errorCode != 0 ? 1 : 0;
  }
  delete vm;
  return status;
}
