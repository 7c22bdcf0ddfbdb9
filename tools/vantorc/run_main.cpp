// vantor-run [--source PROG.vtb NAME] [--screenshot FILE.png | --shown] PROG.exe [ARGS...]: runs
// a program for scripts/run. After a run-time error's box, the error is explained from the
// source (named as NAME). The program shares this console. Where nobody can see its windows (a
// display of its own), each message box it shows is written to standard error and answered with OK;
// --shown says that the user sees them and answers them. With --screenshot, a picture of the
// program's windows is saved once it waits for events, and its windows are then asked to
// close. Ctrl+C asks them to close too, as their close boxes would, so that the program saves
// what it saves on closing; a second Ctrl+C ends it at once. Exit status: the program's, or 1
// when it reported a run-time error (the engine itself always exits with 0), when no picture
// could be saved or when the program had to be ended.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/common/process_windows.h"
#include "tools/common/screenshot.h"
#include "tools/vantorc/file_io.h"
#include "tools/vantorc/run_error.h"
#include "tools/vantorc/run_stop.h"

namespace {

using process_windows::IsDialogBox;
using process_windows::IsProgramWindow;

constexpr DWORD kCloseGraceMs = 5000;  // how long a program may take to end once asked

struct Options {
  const char *screenshot = nullptr;  // where the picture goes, as Windows sees it
  bool shown = false;                // the user sees the program's windows
  const char *source = nullptr;      // the program's source, for the explanation of an error
  const char *sourceName = nullptr;  // the source as the user named it
  std::string commandLine;
};

bool ReadOptions(int argc, char **argv, Options *options) {
  int first = 1;
  if (argc > 3 && strcmp(argv[1], "--source") == 0) {
    options->source = argv[2];
    options->sourceName = argv[3];
    first = 4;
  }
  if (argc > first && strcmp(argv[first], "--screenshot") == 0) {
    if (argc < first + 2) return false;
    options->screenshot = argv[first + 1];
    first += 2;
  } else if (argc > first && strcmp(argv[first], "--shown") == 0) {
    options->shown = true;
    first += 1;
  }
  if (first >= argc) return false;
  for (int i = first; i < argc; ++i) {
    if (i > first) options->commandLine += " ";
    options->commandLine += std::string("\"") + argv[i] + "\"";
  }
  return true;
}

bool Contains(const std::vector<HWND> &list, HWND hwnd) {
  for (HWND h : list) {
    if (h == hwnd) return true;
  }
  return false;
}

// What happens to a running program, one look at its windows after another.
struct Watch {
  HANDLE process = nullptr;
  const char *screenshot = nullptr;
  std::vector<HWND> answered, askedToClose;
  bool failed = false;      // it reported a run-time error
  bool toldHidden = false;  // the user knows that nobody sees its windows
  bool pictureSaved = false;
  bool closeAsked = false;
  DWORD closeAskedAt = 0;
  int interrupts = 0;  // the Ctrl+C presses acted on
  bool ended = false;  // it had to be ended
  int errorLine = 0;   // the run-time error it reported: its line and code
  int errorCode = 0;
};

bool HasProgramWindow(const std::vector<HWND> &windows) {
  for (HWND hwnd : windows) {
    if (IsProgramWindow(hwnd)) return true;
  }
  return false;
}

void AskToCloseFromNowOn(Watch *watch) {
  watch->closeAsked = true;
  watch->closeAskedAt = GetTickCount();
}

void End(Watch *watch, const char *why) {
  fprintf(stderr, "run: %s; ended it\n", why);
  TerminateProcess(watch->process, 1);
  watch->ended = true;
}

// The line and code of the engine's error report, "... Line number: 4 Please contact the
// program vendor 14" once its lines are joined.
void ReadErrorReport(const std::string &text, Watch *watch) {
  size_t at = text.find("Line number: ");
  size_t last = text.find_last_of(' ');
  if (at == std::string::npos || last == std::string::npos) return;
  watch->errorLine = atoi(text.c_str() + at + 13);
  watch->errorCode = atoi(text.c_str() + last + 1);
}

// What the programmer reads beside the box: where and why the program stopped.
void ExplainError(const Options &options, const Watch &watch) {
  if (options.source == nullptr || watch.errorCode == 0) return;
  std::string source;
  if (!ReadWholeFile(options.source, &source)) return;
  std::string text = ProgramLineText(source, false, watch.errorLine);
  fputs(ExplainRunError(options.sourceName, watch.errorLine, watch.errorCode, text).c_str(),
        stderr);
}

// Every dialog box is written out once it has its text, then answered with OK. Where the user
// sees and answers the boxes, only the run-time error's box is written out, for the
// explanation that scripts/run gives beside it.
void AnswerBoxes(Watch *watch, const std::vector<HWND> &windows, bool answer) {
  for (HWND box : windows) {
    if (!IsDialogBox(box) || Contains(watch->answered, box)) continue;
    std::string caption = process_windows::WindowText(box), text = process_windows::BoxText(box);
    if (text.empty()) continue;  // shown before its text: look again
    for (char &c : text) c = c == '\n' ? ' ' : c;
    bool error = caption == "Error";
    if (answer || error) fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    if (error) ReadErrorReport(text, watch);
    watch->failed |= error;
    watch->answered.push_back(box);
    if (answer) PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
}

// A window program would otherwise wait silently for someone to close what nobody sees.
void TellAboutHiddenWindows(Watch *watch, const std::vector<HWND> &windows) {
  if (watch->toldHidden) return;
  if (!HasProgramWindow(windows)) return;
  fprintf(stderr,
          "run: the program shows its windows on a display of its own that nobody sees; it runs "
          "until it ends by itself or Ctrl+C closes its windows. scripts/run --screenshot "
          "FILE.png PROG.vtb saves a picture of its windows and then closes them.\n");
  watch->toldHidden = true;
}

// Ctrl+C closes the windows as their close boxes would, so that the program's own closing
// runs; a program without a window to close, like a console program, ends at once, and so
// does any program at the second Ctrl+C.
void ActOnInterrupts(Watch *watch, const std::vector<HWND> &windows) {
  int interrupts = run_stop::Interrupts();
  if (interrupts == watch->interrupts) return;
  watch->interrupts = interrupts;
  if (interrupts > 1) {
    End(watch, "Ctrl+C again");
  } else if (!HasProgramWindow(windows)) {
    End(watch, "Ctrl+C: the program has no window to close");
  } else if (!watch->closeAsked) {
    fprintf(stderr, "run: Ctrl+C: the program's windows are asked to close\n");
    AskToCloseFromNowOn(watch);
  }
}

// Once the program waits for events its windows are complete: they are saved as a picture,
// message boxes included, and then asked to close as their close button would.
void SavePictureOnceWaiting(Watch *watch, const std::vector<HWND> &windows) {
  if (watch->closeAsked || !process_windows::WaitsForEvents(watch->process)) return;
  process_windows::Screenshot shot;
  if (windows.empty() || !process_windows::TakeScreenshot(windows, &shot)) {
    fprintf(stderr, "run: the program waits for events without a window: no picture saved\n");
  } else if (!process_windows::SavePng(shot, watch->screenshot)) {
    fprintf(stderr, "run: cannot write the picture to %s\n", watch->screenshot);
  } else {
    watch->pictureSaved = true;
    fprintf(stderr, "run: the program waits for events: picture saved, windows asked to close\n");
  }
  AskToCloseFromNowOn(watch);
}

bool HasDialogBox(const std::vector<HWND> &windows) {
  for (HWND hwnd : windows) {
    if (IsDialogBox(hwnd)) return true;
  }
  return false;
}

// Windows that appear after the first request are asked too; a program that does not end in
// time is ended. While a message box is up the request waits: the program would not hear it
// before the box is answered, and it would be lost.
void AskToClose(Watch *watch, const std::vector<HWND> &windows) {
  if (!watch->closeAsked) return;
  for (HWND hwnd : HasDialogBox(windows) ? std::vector<HWND>() : windows) {
    if (!IsProgramWindow(hwnd) || Contains(watch->askedToClose, hwnd)) continue;
    watch->askedToClose.push_back(hwnd);
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
  }
  if (GetTickCount() - watch->closeAskedAt < kCloseGraceMs) return;
  char why[80];
  snprintf(why, sizeof why, "the program did not end within %lu s of being asked to close",
           kCloseGraceMs / 1000);
  End(watch, why);
}

// One look at the program's windows.
void Look(Watch *watch, bool shown) {
  std::vector<HWND> windows = process_windows::VisibleWindows(GetProcessId(watch->process));
  if (watch->screenshot != nullptr) {
    SavePictureOnceWaiting(watch, windows);
  } else if (!shown) {
    TellAboutHiddenWindows(watch, windows);
  }
  ActOnInterrupts(watch, windows);
  if (watch->ended) return;
  AskToClose(watch, windows);
  AnswerBoxes(watch, windows, !shown);
}

}  // namespace

int main(int argc, char **argv) {
  _setmode(_fileno(stderr), _O_BINARY);  // lines end as on the Linux side that reads them
  Options options;
  if (!ReadOptions(argc, argv, &options)) {
    fprintf(stderr,
            "usage: vantor-run [--source PROG.vtb NAME] [--screenshot FILE.png | --shown] PROG.exe "
            "[ARGS...]\n");
    return 2;
  }
  run_stop::CountInterrupts();
  PROCESS_INFORMATION pi = {};
  if (!run_stop::StartInJob(&options.commandLine[0], &pi)) {
    fprintf(stderr, "vantor-run: cannot start %s\n", options.commandLine.c_str());
    return 2;
  }
  Watch watch;
  watch.process = pi.hProcess;
  watch.screenshot = options.screenshot;
  // each wait returns as soon as the program ends
  while (WaitForSingleObject(pi.hProcess, 20) == WAIT_TIMEOUT && !watch.ended) {
    Look(&watch, options.shown);
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (watch.screenshot != nullptr && !watch.closeAsked && !watch.ended) {
    fprintf(stderr, "run: the program ended before it waited for events: no picture saved\n");
  }
  ExplainError(options, watch);
  bool shotFailed = watch.screenshot != nullptr && !watch.pictureSaved;
  return watch.failed || shotFailed || watch.ended ? 1 : static_cast<int>(code);
}
