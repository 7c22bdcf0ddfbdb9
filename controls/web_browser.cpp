// CWebBrowser: creation of the browser control and its calls, by dispatch identifier.
#include "controls/web_browser.h"

// clang-format off
#include <windows.h>
#include <exdisp.h>
// clang-format on

#include "gui/wide_text.h"

IMPLEMENT_DYNAMIC(CWebBrowser, COleControlWnd)

namespace {

// Dispatch identifiers of the browser's IWebBrowser2 operations.
constexpr DISPID kGoBack = 100;
constexpr DISPID kGoForward = 101;
constexpr DISPID kGoHome = 102;
constexpr DISPID kNavigate = 104;
constexpr DISPID kStop = 106;
constexpr DISPID kApplication = 200;
constexpr DISPID kDocument = 203;
constexpr DISPID kLocationName = 210;
constexpr DISPID kExecWB = 502;
constexpr DISPID kRefresh = -550;

// A variant argument passed by reference (VT_BYREF | VT_VARIANT), to an empty one when none.
VARIANTARG ByRef(VARIANT *v, VARIANT *empty) {
  VARIANTARG arg;
  ::VariantInit(&arg);
  arg.vt = VT_BYREF | VT_VARIANT;
  // A null pointer becomes a reference to the shared empty variant, so every optional slot still
  // holds a valid VT_VARIANT reference; the referenced variant stays the caller's and must outlive
  // the call.
  arg.pvarVal = v != nullptr ? v : empty;
  return arg;
}

BSTR BstrOf(const char *text) {
  return ::SysAllocString(WideOfProgramText(text).c_str());
}

IDispatch *DispatchProperty(CWebBrowser *browser, DISPID dispid) {
  VARIANT result;
  if (FAILED(browser->InvokeHelper(dispid, DISPATCH_PROPERTYGET, &result))) return nullptr;
  if (result.vt == VT_DISPATCH) return result.pdispVal;  // the reference goes to the caller
  ::VariantClear(&result);
  return nullptr;
}

}  // namespace

std::string TextOfBstr(BSTR text) {
  if (text == nullptr) return std::string();
  std::string out = ProgramTextOfWide(text, static_cast<int>(::SysStringLen(text)));
  // The text stops at the first null character; for "ab\0c" the result is "ab", and with no null
  // (npos) the whole text is kept.
  return out.substr(0, out.find('\0'));
}

BOOL CWebBrowser::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id) {
  return CreateControl(CLSID_WebBrowser, DIID_DWebBrowserEvents2, style, rect, parent, id);
}

void CWebBrowser::GoBack() {
  InvokeHelper(kGoBack, DISPATCH_METHOD, nullptr);
}
void CWebBrowser::GoForward() {
  InvokeHelper(kGoForward, DISPATCH_METHOD, nullptr);
}
void CWebBrowser::GoHome() {
  InvokeHelper(kGoHome, DISPATCH_METHOD, nullptr);
}
void CWebBrowser::Refresh() {
  InvokeHelper(kRefresh, DISPATCH_METHOD, nullptr);
}
void CWebBrowser::Stop() {
  InvokeHelper(kStop, DISPATCH_METHOD, nullptr);
}

void CWebBrowser::Navigate(const char *url, VARIANT *flags, VARIANT *target, VARIANT *postData,
                           VARIANT *headers) {
  // One empty variant stands in for every absent optional argument and lives until InvokeHelper
  // returns.
  VARIANT empty;
  ::VariantInit(&empty);
  VARIANTARG args[5];
  ::VariantInit(&args[0]);
  args[0].vt = VT_BSTR;
  // A null url is sent as an empty string; this BSTR is owned here and freed after the call.
  args[0].bstrVal = BstrOf(url != nullptr ? url : "");
  args[1] = ByRef(flags, &empty);
  args[2] = ByRef(target, &empty);
  args[3] = ByRef(postData, &empty);
  args[4] = ByRef(headers, &empty);
  // The call's result is not checked, so the BSTR is freed whether or not navigation started.
  InvokeHelper(kNavigate, DISPATCH_METHOD, nullptr, 5, args);
  ::SysFreeString(args[0].bstrVal);
}

IDispatch *CWebBrowser::GetApplication() {
  return DispatchProperty(this, kApplication);
}
IDispatch *CWebBrowser::GetDocument() {
  return DispatchProperty(this, kDocument);
}

std::string CWebBrowser::GetLocationName() {
  VARIANT result;
  if (FAILED(InvokeHelper(kLocationName, DISPATCH_PROPERTYGET, &result))) return std::string();
  // A result of any type other than VT_BSTR yields empty text, and VariantClear still frees it.
  std::string name = result.vt == VT_BSTR ? TextOfBstr(result.bstrVal) : std::string();
  ::VariantClear(&result);
  return name;
}

void CWebBrowser::ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT *in, VARIANT *out) {
  VARIANT empty;
  ::VariantInit(&empty);
  VARIANTARG args[4];
  ::VariantInit(&args[0]);
  ::VariantInit(&args[1]);
  args[0].vt = VT_I4;
  args[0].lVal = command;
  args[1].vt = VT_I4;
  args[1].lVal = option;
  // The in and out variants go by reference, so the browser can write its output into the caller's
  // out variant.
  args[2] = ByRef(in, &empty);
  args[3] = ByRef(out, &empty);
  InvokeHelper(kExecWB, DISPATCH_METHOD, nullptr, 4, args);
}
