// Another process seen from outside: its top-level windows, its message boxes and what they
// say, and whether it has come to wait for events. Shared by the end-to-end driver and
// vantor-run, so that tests and tools read a program the same way.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace process_windows {

// The visible top-level windows of the process, topmost first.
std::vector<HWND> VisibleWindows(unsigned long processId);

// A dialog box of the system: a message box or a common dialog. The program's own dialogs
// share their window class but carry a mark, and count as program windows.
bool IsDialogBox(HWND hwnd);

// A message box: a dialog box without input fields (the file dialogs have them).
bool IsMessageBox(HWND hwnd);

// A window the program made itself: neither a dialog box nor the console's window.
bool IsProgramWindow(HWND hwnd);

// The window's title.
std::string WindowText(HWND hwnd);

// What a message box says: its static texts one after the other; "" while the box is shown
// before its text is filled in.
std::string BoxText(HWND hwnd);

// True once the process waits for events: one of its threads has blocked on its message
// queue. Never true again before that, and stays true after it (see the source).
bool WaitsForEvents(HANDLE process);

}  // namespace process_windows
