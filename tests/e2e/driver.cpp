// The end-to-end driver: start a process, watch its top-level windows, answer message boxes.
#include "tests/e2e/driver.h"

#include <windows.h>

#include <string>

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

BOOL CALLBACK FindInputControl(HWND child, LPARAM param) {
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Edit") == 0 || lstrcmpiA(cls, "ComboBox") == 0) {
    *reinterpret_cast<bool *>(param) = true;
    return FALSE;
  }
  return TRUE;
}

bool IsDialogBox(HWND hwnd) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  return lstrcmpA(cls, "#32770") == 0;
}

// A message box: a dialog box without input fields (the file dialogs have them).
bool IsMessageBox(HWND hwnd) {
  if (!IsDialogBox(hwnd)) return false;
  bool input = false;
  EnumChildWindows(hwnd, FindInputControl, reinterpret_cast<LPARAM>(&input));
  return !input;
}

}  // namespace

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
  ProcessResult result;
  PROCESS_INFORMATION pi = {};
  std::string cmd = commandLine;
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, inherit, 0, nullptr, nullptr, si, &pi)) {
    return result;
  }
  result.started = true;
  result.processId = pi.dwProcessId;
  DWORD start = GetTickCount();
  std::vector<HWND> recorded, answered;
  bool watching = watcher != nullptr;
  while (WaitForSingleObject(pi.hProcess, 10) == WAIT_TIMEOUT) {
    if (GetTickCount() - start > timeoutMs) {
      TerminateProcess(pi.hProcess, 255);
      WaitForSingleObject(pi.hProcess, 5000);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
      return result;
    }
    if (watching && watcher(result, context)) watching = false;
    Search search{pi.dwProcessId, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    for (HWND hwnd : search.windows) {
      if (IsDialogBox(hwnd) && !IsMessageBox(hwnd)) continue;  // the watcher's business
      if (!IsDialogBox(hwnd)) {
        char cls[64] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (lstrcmpiA(cls, "ConsoleWindowClass") != 0) result.otherWindow = true;
        continue;
      }
      bool seen = false, pressed = false;
      for (HWND h : recorded) seen |= h == hwnd;
      for (HWND h : answered) pressed |= h == hwnd;
      if (!seen) {
        BoxSeen box;
        box.caption = WindowText(hwnd);
        EnumChildWindows(hwnd, CollectStaticText, reinterpret_cast<LPARAM>(&box.text));
        if (box.text.empty()) continue;  // shown before its text: look again
        result.boxes.push_back(box);
        recorded.push_back(hwnd);
      }
      // a pending watcher answers boxes itself; OK is pressed once it is done
      if (!pressed && !watching) {
        answered.push_back(hwnd);
        PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
      }
    }
  }
  result.finished = true;
  GetExitCodeProcess(pi.hProcess, &result.exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return result;
}

HANDLE InheritableFile(const std::string &path, bool write) {
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, &sa,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string WorkPath(const std::string &name) { return WindowsPath(std::string(E2E_WORK_DIR) + "/" + name); }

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
  si.dwFlags = STARTF_USESTDHANDLES;
  return Watch(commandLine, &si, false, watcher, context, timeoutMs);
}

ProcessResult RunRedirected(const std::string &commandLine, const std::string &input,
                            std::string *output, unsigned timeoutMs) {
  return RunRedirectedWatched(commandLine, input, output, nullptr, nullptr, timeoutMs);
}

HWND FindDialog(unsigned long processId, const char *title) {
  Search search{processId, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  for (HWND hwnd : search.windows) {
    if (IsDialogBox(hwnd) && WindowText(hwnd) == title) return hwnd;
  }
  return nullptr;
}

ProcessResult RunRedirectedWatched(const std::string &commandLine, const std::string &input,
                                   std::string *output, Watcher watcher, void *context,
                                   unsigned timeoutMs) {
  CreateDirectoryA(WindowsPath(E2E_WORK_DIR).c_str(), nullptr);
  // files of this process alone: tests run in parallel
  static int runs = 0;
  std::string tag = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++runs);
  std::string inPath = WorkPath("stdin-" + tag + ".txt"), outPath = WorkPath("stdout-" + tag + ".txt");
  HANDLE in = CreateFileA(inPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written;
  WriteFile(in, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
  CloseHandle(in);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = InheritableFile(inPath, false);
  si.hStdOutput = InheritableFile(outPath, true);
  si.hStdError = si.hStdOutput;
  ProcessResult result = Watch(commandLine, &si, true, watcher, context, timeoutMs);
  CloseHandle(si.hStdInput);
  CloseHandle(si.hStdOutput);
  HANDLE out = CreateFileA(outPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  output->clear();
  char chunk[4096];
  DWORD n;
  while (ReadFile(out, chunk, sizeof chunk, &n, nullptr) && n > 0) output->append(chunk, n);
  CloseHandle(out);
  return result;
}

std::string Build(const std::string &name, const std::string &source) {
  CreateDirectoryA(WindowsPath(E2E_WORK_DIR).c_str(), nullptr);
  std::string src = WorkPath(name + ".vtb"), exe = WorkPath(name + ".exe");
  HANDLE f = CreateFileA(src.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written;
  WriteFile(f, source.data(), static_cast<DWORD>(source.size()), &written, nullptr);
  CloseHandle(f);
  ProcessResult tool = Run("\"" + WindowsPath(VANTORC_EXE) + "\" build \"" + src + "\" -o \"" + exe +
                           "\" --engine \"" + WindowsPath(VANTOR_EXE) + "\"");
  return tool.finished && tool.exitCode == 0 ? exe : "";
}

bool AttachTo(unsigned long processId) {
  FreeConsole();
  return AttachConsole(processId) != 0;
}

std::string WaitForConsoleText(int row, int column, const std::string &text, unsigned short *attribute,
                               unsigned timeoutMs) {
  HANDLE out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
  std::string seen;
  DWORD start = GetTickCount();
  for (;;) {
    std::string cells(text.size(), '\0');
    DWORD n = 0;
    COORD at = {static_cast<SHORT>(column), static_cast<SHORT>(row)};
    ReadConsoleOutputCharacterA(out, &cells[0], static_cast<DWORD>(cells.size()), at, &n);
    seen = cells.substr(0, n);
    WORD attr = 0;
    ReadConsoleOutputAttribute(out, &attr, 1, at, &n);
    *attribute = attr;
    if (seen == text || GetTickCount() - start > timeoutMs) break;
    Sleep(10);  // polls the screen until the text is there
  }
  CloseHandle(out);
  return seen;
}

}  // namespace driver

namespace driver {

HWND FindProgramWindow(unsigned long processId, const char *title) {
  Search search{processId, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  for (HWND hwnd : search.windows) {
    if (!IsDialogBox(hwnd) && WindowText(hwnd) == title) return hwnd;
  }
  return nullptr;
}

int Screenshot::Count(unsigned rgb) const {
  int n = 0;
  for (unsigned p : pixels) n += p == rgb;
  return n;
}

// Copied from the screen, so the picture is what a person would see.
bool TakeScreenshot(HWND hwnd, Screenshot *shot) {
  RECT r;
  if (!GetClientRect(hwnd, &r) || r.right <= 0 || r.bottom <= 0) return false;
  POINT origin = {0, 0};
  ClientToScreen(hwnd, &origin);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.right;
  info.bmiHeader.biHeight = -r.bottom;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void *bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(memory, dib);
  bool ok = BitBlt(memory, 0, 0, r.right, r.bottom, screen, origin.x, origin.y, SRCCOPY) != 0;
  GdiFlush();
  if (ok) {
    const unsigned *p = static_cast<const unsigned *>(bits);
    shot->width = r.right;
    shot->height = r.bottom;
    shot->pixels.assign(p, p + r.right * r.bottom);
    for (unsigned &px : shot->pixels) px &= 0xFFFFFF;
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(dib);
  ReleaseDC(nullptr, screen);
  return ok;
}

namespace {

unsigned Crc(const unsigned char *data, size_t n, unsigned crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void Put32(std::string *out, unsigned v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(v >> shift));
}

void Chunk(std::string *png, const char *type, const std::string &data) {
  Put32(png, static_cast<unsigned>(data.size()));
  std::string body = std::string(type, 4) + data;
  png->append(body);
  Put32(png, Crc(reinterpret_cast<const unsigned char *>(body.data()), body.size()));
}

}  // namespace

// RGB rows, each after a filter byte of 0, in stored deflate blocks of at most 65535 bytes.
bool SavePng(const Screenshot &shot, const std::string &path) {
  std::string raw;
  for (int y = 0; y < shot.height; ++y) {
    raw.push_back('\0');
    for (int x = 0; x < shot.width; ++x) {
      unsigned p = shot.pixels[static_cast<size_t>(y) * shot.width + x];
      raw.push_back(static_cast<char>(p >> 16));
      raw.push_back(static_cast<char>(p >> 8));
      raw.push_back(static_cast<char>(p));
    }
  }
  std::string z = "\x78\x01";
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<char>(n));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n));
    z.push_back(static_cast<char>(~n >> 8));
    z.append(raw, at, n);
    if (raw.empty()) break;
  }
  unsigned a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(&z, (b << 16) | a);
  std::string header;
  Put32(&header, static_cast<unsigned>(shot.width));
  Put32(&header, static_cast<unsigned>(shot.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(&png, "IHDR", header);
  Chunk(&png, "IDAT", z);
  Chunk(&png, "IEND", "");
  HANDLE f = CreateFileA(WindowsPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(f, png.data(), static_cast<DWORD>(png.size()), &written, nullptr) && written == png.size();
  CloseHandle(f);
  return ok;
}

}  // namespace driver
