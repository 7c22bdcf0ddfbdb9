// vantor-host: runs a program natively, for tests, sanitizers, fuzzing and benchmarks. A .vtb
// source is compiled in memory first; any other file is taken as a ready program image.
// The compiler's warnings, a compile error (file:line:col: message) and a run-time error (its
// report and its explanation) go to standard error. Exit status 1 after a compile or run-time
// error; 2 for a wrong command line or an unreadable file; else 0.
// With --uncached every line and name is worked out from its text each time it runs.
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/engine_only.h"
#include "interp/address_sanitizer.h"
#include "interp/debug_agent.h"
#include "interp/vantor.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/file_io.h"
#include "tools/vantorc/run_error.h"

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

// The native stack the engine's executable is linked with: a routine that calls itself inside
// an expression reaches the same depth here as in the engine. Sanitizers make every frame
// larger and keep more stack free below each call level, so they get more.
#ifdef VANTOR_ADDRESS_SANITIZER
constexpr size_t kRunStackSize = 2 * static_cast<size_t>(VANTOR_ENGINE_STACK);
#else
constexpr size_t kRunStackSize = VANTOR_ENGINE_STACK;
#endif

struct RunRequest {
  Vantor *vm;
  const char *path;
  int status;
};

void *RunProgram(void *arg) {
  RunRequest *r = static_cast<RunRequest *>(arg);
  if (r->vm->Init()) {
    ProgramFolder(r->path, &r->vm->programFolder);
    r->vm->Run(0, 0);
    r->status = r->vm->errorCode != 0 ? 1 : 0;
  }
  return nullptr;
}

// Runs the program on a thread of its own with the engine's stack size; on the main thread
// when no such thread can be made.
int RunOnEngineStack(Vantor *vm, const char *path) {
  RunRequest request{vm, path, 0};
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, kRunStackSize) == 0 &&
                 pthread_create(&thread, &attr, RunProgram, &request) == 0;
  pthread_attr_destroy(&attr);
  if (started) {
    pthread_join(thread, nullptr);
  } else {
    RunProgram(&request);
  }
  return request.status;
}

}  // namespace

int main(int argc, char **argv) {
  bool caches = !(argc == 3 && strcmp(argv[1], "--uncached") == 0);
  if (argc != 2 && caches) {
    fprintf(stderr, "usage: vantor-host [--uncached] PROG.vtb|IMAGE\n");
    return 2;
  }
  const char *path = argv[argc - 1];
  std::string text;
  if (!ReadWholeFile(path, &text)) {
    fprintf(stderr, "vantor-host: cannot read %s\n", path);
    return 2;
  }
  const std::string source = text;  // kept for the explanation of a run-time error
  const bool isImage = !IsSource(path);
  if (!isImage) {
    std::string image;
    std::vector<CompileError> errors;
    bool compiled = CompileProgram(text, &image, &errors);
    fputs(FormatDiagnostics(path, errors, CheckProgram(text)).c_str(), stderr);
    if (!compiled) return 1;
    text = image;
  }
  // the engine reads the image up to its terminator and writes into it
  std::vector<char> image(text.begin(), text.end());
  image.push_back('\0');
  Vantor *vm = new Vantor(image.data());
  vm->useCaches = caches;
  DebugAgent *debugger = DebugAgent::StartFromEnvironment();
  if (debugger != nullptr) debugger->Attach(vm);
  int status = RunOnEngineStack(vm, path);
  delete debugger;
  if (vm->errorCode != 0) {
    int line = static_cast<int>(vm->CurrentSourceLine()) + 1;
    fputs(ExplainRunError(path, line, vm->errorCode, ProgramLineText(source, isImage, line),
                          EngineOnlyStatement())
              .c_str(),
          stderr);
  }
  delete vm;
  return status;
}
