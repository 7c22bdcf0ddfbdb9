// The end-to-end driver: runs a real executable as its own process under Wine, answers its
// message boxes and reports what it saw.
#pragma once
#include <string>
#include <vector>

namespace driver {

// A Linux path as Wine's Z: drive sees it; other paths unchanged.
std::string WindowsPath(const std::string &path);

struct BoxSeen {
  std::string caption;
  std::string text;
};

struct ProcessResult {
  bool started = false;
  bool finished = false;       // ended before the deadline
  unsigned long exitCode = 0;
  std::vector<BoxSeen> boxes;  // message boxes seen, each answered with OK
  bool otherWindow = false;    // a visible window that was not a message box
};

// Starts commandLine and waits up to timeoutMs for it to end. Every dialog box of the process
// is read and answered with OK as soon as it appears.
ProcessResult Run(const std::string &commandLine, unsigned timeoutMs = 30000);

}  // namespace driver
