// The Windows console. The engine is a GUI program: it allocates a console on demand. Where
// standard output or input was redirected to a file or pipe before that, the redirection is
// kept, so that output captured by the caller is never lost to a console window.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "statements/console_io.h"

namespace console {

namespace {

// The standard handles as the process started with them, when they are not a console.
HANDLE g_redirectedOut = nullptr;
HANDLE g_redirectedIn = nullptr;
bool g_checked = false;

HANDLE Redirected(DWORD which) {
  HANDLE h = GetStdHandle(which);
  DWORD mode;
  if (h == nullptr || h == INVALID_HANDLE_VALUE || GetConsoleMode(h, &mode)) return nullptr;
  return GetFileType(h) != FILE_TYPE_UNKNOWN ? h : nullptr;
}

void CheckRedirection() {
  if (g_checked) return;
  g_checked = true;
  g_redirectedOut = Redirected(STD_OUTPUT_HANDLE);
  g_redirectedIn = Redirected(STD_INPUT_HANDLE);
}

// Ctrl+C and closing the console window must not end the program.
BOOL WINAPI ControlHandler(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_CLOSE_EVENT; }

// A fresh console window can open behind the program's windows.
void BringToTop() {
  HWND window = GetConsoleWindow();
  if (window != nullptr) BringWindowToTop(window);
}

// A C stream on a console handle, copied over the library's own standard stream object, so
// that stdin and stdout work even when the process started without them.
void PointStream(FILE *stream, HANDLE handle, int fdFlags, const char *mode) {
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), fdFlags);
  FILE *opened = fd >= 0 ? _fdopen(fd, mode) : nullptr;
  if (opened == nullptr) return;
  *stream = *opened;
  setvbuf(stream, nullptr, _IONBF, 0);
}

HANDLE OpenConsoleHandle(const char *name) {
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
}

}  // namespace

// A second call allocates nothing new but points the streams at the console again. The
// console is reached by name, which also finds one the process was started with.
void Open() {
  CheckRedirection();
  AllocConsole();
  if (g_redirectedOut == nullptr) {
    HANDLE out = OpenConsoleHandle("CONOUT$");
    SetStdHandle(STD_OUTPUT_HANDLE, out);
    PointStream(stdout, out, _O_TEXT, "w");
  } else {
    SetStdHandle(STD_OUTPUT_HANDLE, g_redirectedOut);
    setvbuf(stdout, nullptr, _IONBF, 0);
  }
  if (g_redirectedIn == nullptr) {
    HANDLE in = OpenConsoleHandle("CONIN$");
    SetStdHandle(STD_INPUT_HANDLE, in);
    PointStream(stdin, in, _O_TEXT | _O_RDONLY, "r");
  } else {
    SetStdHandle(STD_INPUT_HANDLE, g_redirectedIn);
  }
  SetConsoleCtrlHandler(ControlHandler, TRUE);
  BringToTop();
}

void Close() {
  FreeConsole();
  SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
  SetStdHandle(STD_INPUT_HANDLE, nullptr);
}

void Write(const char *text, size_t length) {
  CheckRedirection();
  DWORD written;
  if (g_redirectedOut != nullptr) {
    WriteFile(g_redirectedOut, text, static_cast<DWORD>(length), &written, nullptr);
  } else {
    WriteConsoleA(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
  }
}

void Clear() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  DWORD done;
  GetConsoleScreenBufferInfo(out, &info);
  DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  FillConsoleOutputCharacterA(out, ' ', cells, COORD{0, 0}, &done);
  GetConsoleScreenBufferInfo(out, &info);
  FillConsoleOutputAttribute(out, info.wAttributes, cells, COORD{0, 0}, &done);
  SetConsoleCursorPosition(out, COORD{0, 0});
}

void Locate(int16_t row, int16_t column) {
  SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), COORD{column, row});
}

void SetAttribute(uint16_t attribute) {
  SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), attribute);
}

uint8_t ReadKey(bool keyCodes) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  INPUT_RECORD record;
  DWORD count = 0;
  if (!PeekConsoleInputA(in, &record, 1, &count) || count == 0) return 0;
  ReadConsoleInputA(in, &record, 1, &count);
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return 0;
  FlushConsoleInputBuffer(in);
  return keyCodes ? static_cast<uint8_t>(record.Event.KeyEvent.wVirtualKeyCode)
                  : static_cast<uint8_t>(record.Event.KeyEvent.uChar.AsciiChar);
}

}  // namespace console
