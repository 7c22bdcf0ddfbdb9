// The end-to-end driver: start a process, watch its top-level windows, answer message boxes.
#include "tests/e2e/driver.h"

#include <windows.h>

namespace driver {

namespace {

struct Search {
  DWORD processId;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
  Search *search = reinterpret_cast<Search *>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == search->processId && IsWindowVisible(hwnd)) search->windows.push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM param) {
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") == 0) {
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof text);
    std::string *out = reinterpret_cast<std::string *>(param);
    if (text[0] != '\0') *out += text;
  }
  return TRUE;
}

std::string WindowText(HWND hwnd) {
  char text[512] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

bool IsDialogBox(HWND hwnd) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  return lstrcmpA(cls, "#32770") == 0;
}

}  // namespace

std::string WindowsPath(const std::string &path) {
  std::string out = path;
  for (char &c : out) {
    if (c == '/') c = '\\';
  }
  return !path.empty() && path[0] == '/' ? "Z:" + out : out;
}

ProcessResult Run(const std::string &commandLine, unsigned timeoutMs) {
  ProcessResult result;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  std::string cmd = commandLine;
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    return result;
  }
  result.started = true;
  DWORD start = GetTickCount();
  std::vector<HWND> answered;
  // Poll the process's windows until it ends: each wait returns as soon as the process exits.
  while (WaitForSingleObject(pi.hProcess, 10) == WAIT_TIMEOUT) {
    if (GetTickCount() - start > timeoutMs) {
      TerminateProcess(pi.hProcess, 255);
      WaitForSingleObject(pi.hProcess, 5000);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
      return result;
    }
    Search search{pi.dwProcessId, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    for (HWND hwnd : search.windows) {
      if (!IsDialogBox(hwnd)) {
        result.otherWindow = true;
        continue;
      }
      bool seen = false;
      for (HWND h : answered) seen |= h == hwnd;
      if (seen) continue;
      BoxSeen box;
      box.caption = WindowText(hwnd);
      EnumChildWindows(hwnd, CollectStaticText, reinterpret_cast<LPARAM>(&box.text));
      result.boxes.push_back(box);
      answered.push_back(hwnd);
      PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    }
  }
  result.finished = true;
  GetExitCodeProcess(pi.hProcess, &result.exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return result;
}

}  // namespace driver
