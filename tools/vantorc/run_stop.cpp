// Ctrl+C counted, and the program bound to the runner's lifetime.
#include "tools/vantorc/run_stop.h"

#include <atomic>

namespace run_stop {

namespace {

std::atomic<int> g_interrupts{0};

// Runs on a thread of its own that Wine starts for each SIGINT.
BOOL WINAPI OnControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  ++g_interrupts;
  return TRUE;
}

HANDLE KillOnCloseJob() {
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

}  // namespace

void CountInterrupts() { SetConsoleCtrlHandler(OnControl, TRUE); }

int Interrupts() { return g_interrupts.load(); }

bool StartInJob(char *commandLine, PROCESS_INFORMATION *pi) {
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                      nullptr, &si, pi)) {
    return false;
  }
  // the handle stays open for the whole run: closing it, at the latest when this process
  // ends, ends the program
  HANDLE job = KillOnCloseJob();
  if (job != nullptr) AssignProcessToJobObject(job, pi->hProcess);
  ResumeThread(pi->hThread);
  return true;
}

}  // namespace run_stop
