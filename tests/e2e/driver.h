// The end-to-end driver: runs a real executable as its own process under Wine, answers its
// message boxes and reports what it saw.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tools/common/screenshot.h"

namespace driver {

// A command-line argument in double quotes.
inline std::string Quote(const std::string &s) {
  return "\"" + s + "\"";
}

// The whole content of a file, "" when it cannot be read.
std::string ReadWholeFile(const std::string &path);

// A Linux path as Wine's Z: drive sees it; other paths unchanged.
std::string WindowsPath(const std::string &path);

struct BoxSeen {
  std::string caption;
  std::string text;
};

struct ProcessResult {
  unsigned long processId = 0;
  bool started = false;
  bool finished = false;  // ended before the deadline
  unsigned long exitCode = 0;
  std::vector<BoxSeen> boxes;  // message boxes seen, each answered with OK
  bool otherWindow = false;    // a visible window that was not a message box
  // the process has come to wait for events: what it did before, drawing included, is on the
  // screen (told once, when it first blocks in a message wait)
  bool waitingForEvents = false;
};

// Starts commandLine and waits up to timeoutMs for it to end. Every dialog box of the process
// is read and answered with OK as soon as it appears.
ProcessResult Run(const std::string &commandLine, unsigned timeoutMs = 30000);

// Called once the process is started and while it runs, until it returns true.
using Watcher = bool (*)(const ProcessResult &running, void *context);
ProcessResult RunWatched(const std::string &commandLine, Watcher watcher, void *context,
                         unsigned timeoutMs = 30000);

// As Run, with standard input read from a file holding input and standard output written to a
// file whose content ends up in *output.
ProcessResult RunRedirected(const std::string &commandLine, const std::string &input,
                            std::string *output, unsigned timeoutMs = 30000);

ProcessResult RunRedirectedWatched(const std::string &commandLine, const std::string &input,
                                   std::string *output, Watcher watcher, void *context,
                                   unsigned timeoutMs = 30000);

// The visible dialog box of the process with this caption, or nullptr.
HWND FindDialog(unsigned long processId, const char *title);

// The visible top-level window of the process with this title that is not a dialog box, or
// nullptr.
HWND FindProgramWindow(unsigned long processId, const char *title);

// The client area of a window as the screen shows it; take it once the process waits for
// events, or the picture may be half drawn.
using process_windows::Screenshot;
using process_windows::TakeScreenshot;

// Writes a screenshot as a PNG file (uncompressed) for people to look at, and reads it back.
bool SavePng(const Screenshot &shot, const std::string &path);
bool LoadPng(const std::string &path, Screenshot *shot);

// Compiles a program source (written to the work folder under name) with vantorc; returns the
// executable's path, or "" when compiling failed.
// options: more arguments of vantorc build (resources, say).
std::string Build(const std::string &name, const std::string &source,
                  const std::string &options = "");

// Writes a file into the work folder; its path as Windows programs see it.
std::string WriteWorkFile(const std::string &name, const std::string &content);

// Attaches to the console of a running process; false when it has none (yet).
bool AttachTo(unsigned long processId);

// Polls the attached console until text stands at row and column (0-based) or the timeout
// ends; returns what stands there then, and its first cell's attribute in *attribute.
std::string WaitForConsoleText(int row, int column, const std::string &text,
                               unsigned short *attribute, unsigned timeoutMs = 20000);

}  // namespace driver
