// vantor-sweep: runs every statement of the signature table with hostile arguments in child
// processes of itself, so that a crash or a hang ends only the process it happened in, and
// prints what came of it.
//   vantor-sweep [--sample N] [--seed S] [--only NAME]   the sweep (a sample of N cases, or
//                                           the cases of one statement); exit 1 on faults
//   vantor-sweep --list [--only NAME]       prints each job's program, to run one by hand
//   vantor-sweep --child FIRST LAST ...     runs jobs FIRST to LAST-1 in this process
#include <ole2.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/app.h"
#include "tests/sweep/sweep_child.h"
#include "tests/sweep/sweep_supervisor.h"

namespace {

struct Options {
  bool child = false;
  bool list = false;
  int first = 0, last = 0;
  unsigned seed = 1;
  int sample = 0;
  const char *only = nullptr;
};

Options Parse(int argc, char **argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    bool more = i + 1 < argc;
    if (strcmp(argv[i], "--child") == 0 && i + 2 < argc) {
      o.child = true;
      o.first = atoi(argv[++i]);
      o.last = atoi(argv[++i]);
    } else if (strcmp(argv[i], "--seed") == 0 && more) {
      o.seed = static_cast<unsigned>(strtoul(argv[++i], nullptr, 10));
    } else if (strcmp(argv[i], "--sample") == 0 && more) {
      o.sample = atoi(argv[++i]);
    } else if (strcmp(argv[i], "--list") == 0) {
      o.list = true;
    } else if (strcmp(argv[i], "--only") == 0 && more) {
      o.only = argv[++i];
    }
  }
  return o;
}

// The engine's windows need what its entry point sets up.
int RunChildProcess(const Options &o, const std::vector<sweep::Job> &jobs) {
  AfxWinInit(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL);
  OleInitialize(nullptr);
  CWinApp app(nullptr);
  app.m_hInstance = GetModuleHandleA(nullptr);
  return sweep::RunChild(jobs, o.first, o.last);
}

}  // namespace

int main(int argc, char **argv) {
  Options o = Parse(argc, argv);
  std::vector<sweep::Job> jobs = sweep::MakeJobs(o.seed, o.sample, o.only);
  if (o.child) return RunChildProcess(o, jobs);
  if (o.list) return sweep::ListJobs(jobs);
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string tail = " --seed " + std::to_string(o.seed) + " --sample " + std::to_string(o.sample);
  if (o.only != nullptr) tail += std::string(" --only ") + o.only;
  return sweep::Supervise(self, tail, jobs);
}
