// Another process seen from outside: windows, message boxes, its first wait for events.
#include "tools/common/process_windows.h"

#include "gui/dialog_mark.h"

namespace process_windows {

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

bool HasClass(HWND hwnd, const char *name) {
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  return lstrcmpiA(cls, name) == 0;
}

BOOL CALLBACK FindInputControl(HWND child, LPARAM param) {
  if (HasClass(child, "Edit") || HasClass(child, "ComboBox")) {
    *reinterpret_cast<bool *>(param) = true;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK AppendStaticText(HWND child, LPARAM param) {
  if (HasClass(child, "Static")) *reinterpret_cast<std::string *>(param) += WindowText(child);
  return TRUE;
}

}  // namespace

std::vector<HWND> VisibleWindows(unsigned long processId) {
  Search search{processId, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

bool IsDialogBox(HWND hwnd) {
  return HasClass(hwnd, "#32770") && GetPropA(hwnd, kProgramDialogProperty) == nullptr;
}

bool IsMessageBox(HWND hwnd) {
  if (!IsDialogBox(hwnd)) return false;
  bool input = false;
  EnumChildWindows(hwnd, FindInputControl, reinterpret_cast<LPARAM>(&input));
  return !input;
}

bool IsProgramWindow(HWND hwnd) {
  return !IsDialogBox(hwnd) && !HasClass(hwnd, "ConsoleWindowClass");
}

std::string WindowText(HWND hwnd) {
  char text[1024] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

std::string BoxText(HWND hwnd) {
  std::string text;
  EnumChildWindows(hwnd, AppendStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

// The process's idle event, measured under Wine: it is set when a thread of the process blocks
// waiting on its message queue (a wait for the answer to a sent message does not count), not
// by a PeekMessage that finds nothing, and it is never reset. So it tells when the program has
// finished what it did before its first wait for events, drawing included, but only once: a
// message box shown first uses it up. A message round trip is no substitute: PeekMessage
// answers sent messages, so it comes back while a program that peeks between drawings is
// still drawing.
bool WaitsForEvents(HANDLE process) {
  return WaitForInputIdle(process, 0) == 0 && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

}  // namespace process_windows
