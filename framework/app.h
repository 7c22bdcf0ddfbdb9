// Application object and start-up services of the framework layer.
#pragma once
#include <windows.h>

class CCommandLineInfo {
 public:
  virtual ~CCommandLineInfo() = default;
  virtual void ParseParam(const char *, BOOL, BOOL) {}
};

class CWinApp {
 public:
  explicit CWinApp(const char *appName = nullptr) : m_pszAppName(appName) {}
  virtual ~CWinApp() = default;

  void ParseCommandLine(CCommandLineInfo &info);

  const char *m_pszAppName;
  HINSTANCE m_hInstance = nullptr;
  HINSTANCE m_hPrevInstance = nullptr;
  LPSTR m_lpCmdLine = nullptr;
};

// The instance the framework serves; set by AfxWinInit.
HINSTANCE AfxGetInstanceHandle();
BOOL AfxWinInit(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show);

// Registers (once) a window class with these attributes and returns its generated name.
const char *AfxRegisterWndClass(UINT style, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                HICON icon = nullptr);

void AfxEnableControlContainer();
BOOL AfxInitRichEdit();
