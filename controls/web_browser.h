// CWebBrowser: the system's web browser control hosted in a window, driven through its dispatch
// interface one call per operation.
#pragma once
// clang-format off
#include <windows.h>
#include <docobj.h>
// clang-format on

#include <string>

#include "framework/ole_control.h"

class CWebBrowser : public COleControlWnd {
  DECLARE_DYNAMIC(CWebBrowser)
 public:
  // The control as a child of parent over rect, listening to the browser events.
  BOOL Create(DWORD style, const RECT &rect, CWnd *parent, UINT id);

  void GoBack();
  void GoForward();
  void GoHome();
  // url with the other four arguments as given (nullptr: an empty variant).
  void Navigate(const char *url, VARIANT *flags = nullptr, VARIANT *target = nullptr,
                VARIANT *postData = nullptr, VARIANT *headers = nullptr);
  void Refresh();
  void Stop();
  IDispatch *GetApplication();  // a reference the caller releases, or nullptr
  IDispatch *GetDocument();     // a reference the caller releases, or nullptr
  std::string GetLocationName();
  void ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT *in, VARIANT *out);
};

// The text of a BSTR in the program's code page.
std::string TextOfBstr(BSTR text);
