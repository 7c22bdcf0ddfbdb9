// Application object and start-up services of the framework layer.
#include "framework/app.h"

#include <cstdio>

#include "framework/wnd.h"

namespace {
HINSTANCE g_instance = nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return g_instance != nullptr ? g_instance : GetModuleHandleA(nullptr); }

BOOL AfxWinInit(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  g_instance = instance;
  return TRUE;
}

// Each argument of the command line goes to the parser; switches start with / or -.
void CWinApp::ParseCommandLine(CCommandLineInfo &info) {
  for (int i = 1; i < __argc; ++i) {
    const char *arg = __argv[i];
    bool flag = arg[0] == '/' || arg[0] == '-';
    info.ParseParam(flag ? arg + 1 : arg, flag, i == __argc - 1);
  }
}

// The class name encodes its attributes, so the same attributes reuse one registration.
const char *AfxRegisterWndClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon) {
  static char name[128];
  snprintf(name, sizeof name, "Vtr:%p:%x:%p:%p:%p", static_cast<void *>(AfxGetInstanceHandle()),
           style, static_cast<void *>(cursor), static_cast<void *>(background),
           static_cast<void *>(icon));
  WNDCLASSA existing;
  if (GetClassInfoA(AfxGetInstanceHandle(), name, &existing)) return name;
  WNDCLASSA wc = {};
  wc.style = style;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0 ? name : nullptr;
}

// Controls are hosted by the framework's own container; nothing to switch on globally.
void AfxEnableControlContainer() {}

BOOL AfxInitRichEdit() {
  static HMODULE richEdit = LoadLibraryA("riched32.dll");
  return richEdit != nullptr;
}
