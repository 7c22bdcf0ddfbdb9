// Helpers of the window tests: a program's window read back through the Windows API.
#pragma once
#ifdef _WIN32
#include <windows.h>
#include <winternl.h>

#include <string>

#include "gui/vantor_wnd.h"
#include "tests/unit/compiled.h"
#include "tests/unit/test_vantor.h"

// The program window a WINDOW variable holds, or nullptr.
inline CVantorWnd *WindowOf(Vantor &vm, const char *variable) {
  return CVantorWnd::FromObject(ValueOf<uintptr_t>(vm, variable));
}

// A pixel of the window's back buffer, read outside the window's own drawing context.
inline COLORREF BackBufferPixel(CVantorWnd *wnd, int x, int y) {
  HDC memory = ::CreateCompatibleDC(nullptr);
  HGDIOBJ previous = ::SelectObject(memory, wnd->m_bmBack.GetSafeHandle());
  COLORREF color = ::GetPixel(memory, x, y);
  ::SelectObject(memory, previous);
  ::DeleteDC(memory);
  return color;
}

// A pixel of the client area as the screen shows it, after the window has repainted.
inline COLORREF ScreenPixel(HWND hwnd, int x, int y) {
  HDC dc = ::GetDC(hwnd);
  COLORREF color = ::GetPixel(dc, x, y);
  ::ReleaseDC(hwnd, dc);
  return color;
}

// How many pixels of the client rectangle (l, t, r, b) have the colour, as the screen shows them.
inline int ScreenPixelsOf(HWND hwnd, RECT r, COLORREF color) {
  HDC dc = ::GetDC(hwnd);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += ::GetPixel(dc, x, y) == color;
  }
  ::ReleaseDC(hwnd, dc);
  return n;
}

// Runs EVENT_WAIT with one argument: the queued messages of the program's windows, no waiting.
inline bool HandleQueuedEvent(Vantor &vm) {
  Statement *st = vm.NewStatement(kMaxArgs);
  st->opcode = OP_EVENT_WAIT;
  st->count = 1;
  bool ok = vm.EventWait(st) != nullptr;
  vm.FreeStatement(st);
  return ok;
}
// Runs one more statement line in a program that has run; true when it succeeded.
inline bool RunLine(Vantor &vm, const std::string &text) {
  std::string line = Compiled(text + "\n");
  line.resize(line.size() - 2);  // without CR LF
  vm.errorCode = E_NONE;
  if (!vm.ParseLine(vm.statement, &line[0])) return false;
  return (vm.*vm.HandlerOf(vm.statement->opcode))(vm.statement) != nullptr;
}

// One entry of the GDI handle table the process environment block points to.
struct GdiCell {
  UINT64 object;
  USHORT processId;
  USHORT count;
  USHORT unique;
  UCHAR type;
  UCHAR flags;
  UINT64 user;
};

// The GDI objects of the process: GetGuiResources, or, where that is not implemented (Wine
// answers 0), the used entries of the handle table that the 64-bit PEB points to at 0xF8.
inline int GdiObjectCount() {
  DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  if (n != 0) return static_cast<int>(n);
  using Query = LONG(WINAPI *)(HANDLE, PROCESSINFOCLASS, void *, ULONG, ULONG *);
  auto query = reinterpret_cast<Query>(
      reinterpret_cast<void *>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION info = {};
  if (query == nullptr || query(::GetCurrentProcess(), ProcessBasicInformation, &info, sizeof info, nullptr) != 0) {
    return -1;
  }
  const char *peb = reinterpret_cast<const char *>(info.PebBaseAddress);
  const GdiCell *table = *reinterpret_cast<const GdiCell *const *>(peb + 0xF8);
  if (table == nullptr) return -1;
  int used = 0;
  for (int i = 0; i < 0x10000; ++i) used += table[i].type != 0;
  return used;
}


// Runs a program whose loop runs COUNT times, with COUNT replaced by count; it must end well.
inline void RunLoopTimes(const char *program, const char *count) {
  std::string source = program;
  source.replace(source.find("COUNT"), 5, count);
  TestVantor vm(Compiled(source));
  EXPECT_TRUE(vm.InitAndRun()) << vm.report;
}

// The windows of the calling thread, top-level and children.
inline int ThreadWindowCount() {
  int n = 0;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND hwnd, LPARAM param) -> BOOL {
        int *count = reinterpret_cast<int *>(param);
        ++*count;
        ::EnumChildWindows(hwnd, [](HWND, LPARAM p) -> BOOL { return ++*reinterpret_cast<int *>(p), TRUE; }, param);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&n));
  return n;
}
#endif
