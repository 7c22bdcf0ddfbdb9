// The end-to-end driver: start a process, watch its top-level windows, answer message boxes.
#include "tests/e2e/driver.h"

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/common/process_windows.h"

namespace driver {

using process_windows::IsDialogBox;
using process_windows::IsMessageBox;
using process_windows::WindowText;

// Turns every slash into a backslash and puts "Z:" before a path that starts with a slash, so
// "/tmp/a.txt" becomes "Z:\tmp\a.txt" while "out/a.txt" becomes "out\a.txt" and "" stays "".
std::string WindowsPath(const std::string &path) {
  std::string out = path;
  for (char &c : out) {
    if (c == '/') c = '\\';
  }
  return !path.empty() && path[0] == '/' ? "Z:" + out : out;
}

namespace {

// Starts the process and watches it until it ends: every dialog box is read and answered with
// OK, the watcher (if any) is called until it is satisfied. Each wait returns as soon as the
// process exits.
ProcessResult Watch(const std::string &commandLine, STARTUPINFOA *si, bool inherit, Watcher watcher,
                    void *context, unsigned timeoutMs) {
  // If the process cannot be created, the result goes back with started, finished and every other
  // field at their defaults.
  ProcessResult result;
  PROCESS_INFORMATION pi = {};
  std::string cmd = commandLine;
  // CreateProcessA may write into its command-line buffer, so it gets a writable copy rather than
  // the caller's string.
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, inherit, 0, nullptr, nullptr, si, &pi)) {
    return result;
  }
  result.started = true;
  result.processId = pi.dwProcessId;
  DWORD start = GetTickCount();
  std::vector<HWND> recorded, answered;
  bool watching = watcher != nullptr;
  // Each wait lasts at most 10 ms, so windows are looked at about every 10 ms, and the loop ends
  // as soon as the process handle is signalled.
  while (WaitForSingleObject(pi.hProcess, 10) == WAIT_TIMEOUT) {
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps around.
    if (GetTickCount() - start > timeoutMs) {
      // On timeout the process is killed with code 255 and the result is returned with finished
      // false and no exit code read.
      TerminateProcess(pi.hProcess, 255);
      WaitForSingleObject(pi.hProcess, 5000);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
      return result;
    }
    // Once set, this stays true for the rest of the run, so a watcher sees it on every later call.
    result.waitingForEvents =
        result.waitingForEvents || process_windows::WaitsForEvents(pi.hProcess);
    // The watcher runs before boxes are scanned on each look, and after its first true it is never
    // called again.
    if (watching && watcher(result, context)) watching = false;
    for (HWND hwnd : process_windows::VisibleWindows(pi.dwProcessId)) {
      if (!IsDialogBox(hwnd)) {
        result.otherWindow |= process_windows::IsProgramWindow(hwnd);
        continue;
      }
      if (!IsMessageBox(hwnd)) continue;  // the watcher's business
      // Boxes are recorded as soon as they are seen but are answered only once no watcher is
      // pending, so a box can be recorded on one look and answered on a later one.
      bool seen = false, pressed = false;
      for (HWND h : recorded) seen |= h == hwnd;
      for (HWND h : answered) pressed |= h == hwnd;
      if (!seen) {
        BoxSeen box{WindowText(hwnd), process_windows::BoxText(hwnd)};
        if (box.text.empty()) continue;  // shown before its text: look again
        result.boxes.push_back(box);
        recorded.push_back(hwnd);
      }
      // a pending watcher answers boxes itself; OK is pressed once it is done
      if (!pressed && !watching) {
        answered.push_back(hwnd);
        // Each box is answered once: its handle goes into answered before OK is posted.
        PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
      }
    }
  }
  // Finished is set only when the process ended by itself before the deadline.
  result.finished = true;
  GetExitCodeProcess(pi.hProcess, &result.exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return result;
}

HANDLE InheritableFile(const std::string &path, bool write) {
  // An inheritable handle, passed with inherit true in CreateProcessA, lets the child use the file
  // as a standard handle; writing truncates or creates the file, reading needs it to exist.
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, &sa,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string WorkPath(const std::string &name) {
  return WindowsPath(std::string(E2E_WORK_DIR) + "/" + name);
}

}  // namespace

ProcessResult Run(const std::string &commandLine, unsigned timeoutMs) {
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  return Watch(commandLine, &si, false, nullptr, nullptr, timeoutMs);
}

ProcessResult RunWatched(const std::string &commandLine, Watcher watcher, void *context,
                         unsigned timeoutMs) {
  // no standard handles: what the program writes must go to a console of its own
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  // With this flag and all three handles null, the child gets no standard handles from the parent.
  si.dwFlags = STARTF_USESTDHANDLES;
  return Watch(commandLine, &si, false, watcher, context, timeoutMs);
}

ProcessResult RunRedirected(const std::string &commandLine, const std::string &input,
                            std::string *output, unsigned timeoutMs) {
  return RunRedirectedWatched(commandLine, input, output, nullptr, nullptr, timeoutMs);
}

HWND FindDialog(unsigned long processId, const char *title) {
  for (HWND hwnd : process_windows::VisibleWindows(processId)) {
    if (IsDialogBox(hwnd) && WindowText(hwnd) == title) return hwnd;
  }
  return nullptr;
}

ProcessResult RunRedirectedWatched(const std::string &commandLine, const std::string &input,
                                   std::string *output, Watcher watcher, void *context,
                                   unsigned timeoutMs) {
  // Fails when the folder already exists, which is ignored.
  CreateDirectoryA(WindowsPath(E2E_WORK_DIR).c_str(), nullptr);
  // files of this process alone: tests run in parallel
  static int runs = 0;
  // The process id and a running count keep file names apart across runs and processes, e.g.
  // "1234-3" for the third run in process 1234.
  std::string tag = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++runs);
  std::string inPath = WorkPath("stdin-" + tag + ".txt"),
              outPath = WorkPath("stdout-" + tag + ".txt");
  // The input file is written and closed before the child starts, so the child reads all of it
  // from the beginning.
  HANDLE in = CreateFileA(inPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written;
  WriteFile(in, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
  CloseHandle(in);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = InheritableFile(inPath, false);
  si.hStdOutput = InheritableFile(outPath, true);
  // Standard error shares the output handle, so both streams end up in one file.
  si.hStdError = si.hStdOutput;
  ProcessResult result = Watch(commandLine, &si, true, watcher, context, timeoutMs);
  // The parent's copies are closed only after the child ended, then the output file is opened
  // again to read what was written.
  CloseHandle(si.hStdInput);
  CloseHandle(si.hStdOutput);
  HANDLE out = CreateFileA(outPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           0, nullptr);
  output->clear();
  char chunk[4096];
  DWORD n;
  while (ReadFile(out, chunk, sizeof chunk, &n, nullptr) && n > 0) output->append(chunk, n);
  CloseHandle(out);
  return result;
}

std::string ReadWholeFile(const std::string &path) {
  // Binary mode keeps "\r\n" as written, which the tests compare byte for byte.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WriteWorkFile(const std::string &name, const std::string &content) {
  CreateDirectoryA(WindowsPath(E2E_WORK_DIR).c_str(), nullptr);
  std::string path = WorkPath(name);
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written;
  WriteFile(f, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(f);
  return path;
}

std::string Build(const std::string &name, const std::string &source, const std::string &options) {
  std::string src = WriteWorkFile(name + ".vtb", source), exe = WorkPath(name + ".exe");
  ProcessResult tool = Run("\"" + WindowsPath(VANTORC_EXE) + "\" build \"" + src + "\" -o \"" +
                           exe + "\" --engine \"" + WindowsPath(VANTOR_EXE) + "\" " + options);
  // An empty path also means vantorc did not end within Run's default 30 seconds.
  return tool.finished && tool.exitCode == 0 ? exe : "";
}

bool AttachTo(unsigned long processId) {
  // A process can be attached to only one console, so its own is freed first.
  FreeConsole();
  return AttachConsole(processId) != 0;
}

std::string WaitForConsoleText(int row, int column, const std::string &text,
                               unsigned short *attribute, unsigned timeoutMs) {
  // CONOUT$ opens the active screen buffer of the console this process is attached to.
  HANDLE out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string seen;
  DWORD start = GetTickCount();
  for (;;) {
    std::string cells(text.size(), '\0');
    DWORD n = 0;
    COORD at = {static_cast<SHORT>(column), static_cast<SHORT>(row)};
    ReadConsoleOutputCharacterA(out, &cells[0], static_cast<DWORD>(cells.size()), at, &n);
    // Fewer cells than asked for can be read near the buffer's end, so only the n read are
    // compared.
    seen = cells.substr(0, n);
    WORD attr = 0;
    ReadConsoleOutputAttribute(out, &attr, 1, at, &n);
    *attribute = attr;
    // On timeout, what stands there last is returned, so the caller can report it.
    if (seen == text || GetTickCount() - start > timeoutMs) break;
    Sleep(10);  // polls the screen until the text is there
  }
  CloseHandle(out);
  return seen;
}

HWND FindProgramWindow(unsigned long processId, const char *title) {
  for (HWND hwnd : process_windows::VisibleWindows(processId)) {
    if (!IsDialogBox(hwnd) && WindowText(hwnd) == title) return hwnd;
  }
  return nullptr;
}

bool SavePng(const Screenshot &shot, const std::string &path) {
  return process_windows::SavePng(shot, WindowsPath(path));
}

bool LoadPng(const std::string &path, Screenshot *shot) {
  return process_windows::LoadPng(WindowsPath(path), shot);
}

}  // namespace driver
