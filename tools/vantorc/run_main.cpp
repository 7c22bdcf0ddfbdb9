// vantor-run PROG.exe [ARGS...]: runs a program where nobody can see its windows (a display of
// its own): the program shares this console, each message box it shows is written to standard
// error and answered with OK. Exit status: the program's, or 1 when it reported a run-time
// error (the engine itself always exits with 0).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD processId;
  std::vector<HWND> boxes;
};

BOOL CALLBACK CollectBox(HWND hwnd, LPARAM param) {
  Search *search = reinterpret_cast<Search *>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (pid == search->processId && IsWindowVisible(hwnd) && lstrcmpA(cls, "#32770") == 0) {
    search->boxes.push_back(hwnd);
  }
  return TRUE;
}

BOOL CALLBACK AppendStaticText(HWND child, LPARAM param) {
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") == 0) {
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof text);
    *reinterpret_cast<std::string *>(param) += text;
  }
  return TRUE;
}

std::string Quote(const char *arg) { return std::string("\"") + arg + "\""; }

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: vantor-run PROG.exe [ARGS...]\n");
    return 2;
  }
  std::string cmd = Quote(argv[1]);
  for (int i = 2; i < argc; ++i) cmd += " " + Quote(argv[i]);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    fprintf(stderr, "vantor-run: cannot start %s\n", argv[1]);
    return 2;
  }
  bool failed = false;
  std::vector<HWND> answered;
  // each wait returns as soon as the program ends
  while (WaitForSingleObject(pi.hProcess, 20) == WAIT_TIMEOUT) {
    Search search{pi.dwProcessId, {}};
    EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&search));
    for (HWND box : search.boxes) {
      bool seen = false;
      for (HWND h : answered) seen |= h == box;
      if (seen) continue;
      char caption[256] = {};
      GetWindowTextA(box, caption, sizeof caption);
      std::string text;
      EnumChildWindows(box, AppendStaticText, reinterpret_cast<LPARAM>(&text));
      for (char &c : text) c = c == '\n' ? ' ' : c;
      fprintf(stderr, "[%s] %s\n", caption, text.c_str());
      failed |= lstrcmpA(caption, "Error") == 0;
      answered.push_back(box);
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return failed ? 1 : static_cast<int>(code);
}
