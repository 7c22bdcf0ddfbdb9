// The supervisor: child processes run the jobs and report each on a pipe; one that dies
// mid-job has crashed (or hung, if its guard said so), and the next takes over after that job.
#include "tests/sweep/sweep_supervisor.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace sweep {
namespace {

struct Outcome {
  std::string result;  // "ran", "error N", "setup N", "waits", "crash ...", "hang"
  int ownBoxes = 0;
  std::string stray, leak;
  int ms = 0;
  bool done = false;
};

std::vector<std::string> Fields(const std::string &line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string f;
  while (std::getline(in, f, '\t')) fields.push_back(f);
  return fields;
}

// One report line of a child; the job it was about, or -1.
int Take(const std::string &line, std::vector<Outcome> *outcomes) {
  std::vector<std::string> f = Fields(line);
  if (f.size() < 2) return -1;
  int job = atoi(f[1].c_str());
  if (job < 0 || job >= static_cast<int>(outcomes->size())) return -1;
  Outcome &o = (*outcomes)[job];
  if (f[0] == "E" && f.size() >= 4) {
    o.result = f[2];
    o.ownBoxes = atoi(f[3].c_str());
    o.stray = f.size() > 4 ? f[4] : "";
    o.leak = f.size() > 5 ? f[5] : "";
    o.ms = f.size() > 6 ? atoi(f[6].c_str()) : 0;
    o.done = true;
  } else if (f[0] == "H" || f[0] == "W" || f[0] == "X") {
    o.result = f[0] == "H" ? "hang" : f[0] == "W" ? "waits" : "crash " + (f.size() > 2 ? f[2] : "");
    o.done = true;
  }
  return job;
}

struct Child {
  PROCESS_INFORMATION process{};
  HANDLE out = nullptr;
};

bool Start(const std::string &commandLine, Child *child) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read, write;
  if (!CreatePipe(&read, &write, &inherit, 0)) return false;
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write;
  si.hStdError = write;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::string line = commandLine;
  bool ok = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                           nullptr, &si, &child->process);
  CloseHandle(write);
  child->out = read;
  return ok;
}

// Reads a child's report to its end; the last job it began. A child silent for this long is
// stuck where its own guard could not end it.
constexpr DWORD kSilenceMs = kRepeatMs + 30000;

int Follow(Child &child, std::vector<Outcome> *outcomes) {
  int begun = -1;
  std::string pending;
  char buffer[4096];
  DWORD heard = GetTickCount();
  for (;;) {
    DWORD available = 0;
    if (!PeekNamedPipe(child.out, nullptr, 0, nullptr, &available, nullptr)) break;
    if (available == 0) {
      if (GetTickCount() - heard > kSilenceMs) {
        TerminateProcess(child.process.hProcess, 5);
        break;
      }
      WaitForSingleObject(child.process.hProcess, 20);
      continue;
    }
    DWORD got = 0;
    if (!ReadFile(child.out, buffer, sizeof buffer, &got, nullptr) || got == 0) break;
    heard = GetTickCount();
    pending.append(buffer, got);
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      int job = Take(pending.substr(0, end), outcomes);
      if (pending[0] == 'B' && job >= 0) begun = job;
    }
  }
  WaitForSingleObject(child.process.hProcess, INFINITE);
  CloseHandle(child.out);
  CloseHandle(child.process.hProcess);
  CloseHandle(child.process.hThread);
  return begun;
}

// Runs jobs first..last-1 in children until each is done; a job a child died in without a
// word is a crash (a silent child, a hang).
void RunAll(const std::string &self, const std::string &tail, int first, int last,
            std::vector<Outcome> *outcomes) {
  while (first < last) {
    Child child;
    std::string line =
        "\"" + self + "\" --child " + std::to_string(first) + " " + std::to_string(last) + tail;
    if (!Start(line, &child)) {
      fprintf(stderr, "sweep: cannot start %s\n", self.c_str());
      exit(2);
    }
    int begun = Follow(child, outcomes);
    if (begun < 0) begun = first;
    Outcome &o = (*outcomes)[begun];
    if (!o.done) o.result = "crash (process ended)", o.done = true;
    first = begun + 1;
    while (first < last && (*outcomes)[first].done) ++first;
  }
}

bool IsFault(const Outcome &o) {
  return o.result.compare(0, 5, "crash") == 0 || o.result == "hang" ||
         o.result.compare(0, 5, "setup") == 0 || !o.stray.empty() || !o.leak.empty();
}

// The table: statements, cases, outcomes by kind, and every fault with its case.
void PrintTable(const std::vector<Job> &jobs, const std::vector<Outcome> &outcomes, DWORD ms) {
  std::map<std::string, int> kinds;
  std::map<const Signature *, int> statements;
  int cases = 0, repeats = 0, stray = 0, leaks = 0, ownBoxes = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const Outcome &o = outcomes[i];
    jobs[i].repeat ? ++repeats : ++cases;
    statements[jobs[i].statement]++;
    std::string kind = o.result.compare(0, 5, "crash") == 0 ? "crash" : o.result;
    kinds[kind]++;
    stray += !o.stray.empty();
    leaks += !o.leak.empty();
    ownBoxes += o.ownBoxes;
  }
  printf("statements                 %6zu\ncases                      %6d\n", statements.size(),
         cases);
  printf("repetitions (x%d)        %6d\n", kRepetitions, repeats);
  for (const auto &k : kinds) printf("  %-24s %6d\n", k.first.c_str(), k.second);
  printf("  %-24s %6d\n  %-24s %6d\n", "stray message box", stray, "leaked handles", leaks);
  printf("  %-24s %6d\n", "own boxes answered", ownBoxes);
  printf("duration                   %6.1f s\n", ms / 1000.0);
  size_t slowest = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!jobs[i].repeat && outcomes[i].ms > outcomes[slowest].ms) slowest = i;
  }
  if (!jobs.empty()) {
    printf("slowest case               %6d ms  %s %s\n", outcomes[slowest].ms,
           jobs[slowest].statement->name, jobs[slowest].what.c_str());
  }
  for (size_t i = 0; i < jobs.size(); ++i) {
    const Outcome &o = outcomes[i];
    if (!IsFault(o)) continue;
    printf("FAULT %s %s (%s): %s%s%s%s%s\n", jobs[i].statement->name, jobs[i].what.c_str(),
           jobs[i].arguments.substr(0, 60).c_str(), o.result.c_str(),
           o.stray.empty() ? "" : ", stray box ", o.stray.c_str(),
           o.leak.empty() ? "" : ", leaked ", o.leak.c_str());
  }
}

}  // namespace

int Supervise(const std::string &self, const std::string &tail, const std::vector<Job> &jobs) {
  DWORD start = GetTickCount();
  std::vector<Outcome> outcomes(jobs.size());
  RunAll(self, tail, 0, static_cast<int>(jobs.size()), &outcomes);
  PrintTable(jobs, outcomes, GetTickCount() - start);
  for (const Outcome &o : outcomes) {
    if (IsFault(o)) return 1;
  }
  return 0;
}

}  // namespace sweep
