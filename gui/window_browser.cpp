// A window's web browser: made over the client area, sized with it, and its events turned into
// the navigation state the browser statement reads and the events the handler routine sees.
// clang-format off
#include <windows.h>
#include <exdispid.h>
#include <ocidl.h>
// clang-format on

#include <cstring>

#include "controls/web_browser.h"
#include "gui/vantor_wnd.h"
#include "interp/vantor.h"

namespace {

// Browser commands whose state the command-state-change event reports.
constexpr long kCommandForward = 1;  // CSC_NAVIGATEFORWARD
constexpr long kCommandBack = 2;     // CSC_NAVIGATEBACK
// Post data longer than this is cut: it is text for the program, not the request itself.
constexpr size_t kMaxPostData = 1 << 20;

// Argument index (in the event's own order) of an event, through a by-reference variant;
// nullptr when the event has fewer arguments.
VARIANT *EventArgument(DISPPARAMS *params, UINT index) {
  if (params == nullptr || params->rgvarg == nullptr || index >= params->cArgs) return nullptr;
  VARIANT *v = &params->rgvarg[params->cArgs - 1 - index];
  while (v != nullptr && v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  return v;
}

std::string TextArgument(DISPPARAMS *params, UINT index) {
  VARIANT *v = EventArgument(params, index);
  if (v == nullptr) return std::string();
  if (v->vt == VT_BSTR) return TextOfBstr(v->bstrVal);
  if (v->vt == (VT_BYREF | VT_BSTR) && v->pbstrVal != nullptr) return TextOfBstr(*v->pbstrVal);
  return std::string();
}

long LongArgument(DISPPARAMS *params, UINT index) {
  VARIANT *v = EventArgument(params, index);
  if (v == nullptr) return 0;
  VARIANT converted;
  ::VariantInit(&converted);
  if (FAILED(::VariantChangeType(&converted, v, 0, VT_I4))) return 0;
  return converted.lVal;
}

IUnknown *IdentityOf(IUnknown *object) {
  IUnknown *identity = nullptr;
  if (object == nullptr ||
      FAILED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&identity)))) {
    return nullptr;
  }
  identity->Release();  // compared only, while both are held elsewhere
  return identity;
}

// The bytes of a post-data array as text (up to its first zero byte).
std::string PostDataText(VARIANT *v) {
  if (v == nullptr || !(v->vt & VT_ARRAY)) return std::string();
  SAFEARRAY *array =
      (v->vt & VT_BYREF) ? (v->pparray != nullptr ? *v->pparray : nullptr) : v->parray;
  if (array == nullptr) return std::string();
  size_t bytes = array->cbElements;
  for (USHORT d = 0; d < array->cDims; ++d) bytes *= array->rgsabound[d].cElements;
  if (bytes > kMaxPostData) bytes = kMaxPostData;
  void *data = nullptr;
  if (FAILED(::SafeArrayAccessData(array, &data))) return std::string();
  std::string text(static_cast<const char *>(data), bytes);
  ::SafeArrayUnaccessData(array);
  return text.substr(0, text.find('\0'));
}

}  // namespace

bool CVantorWnd::CreateBrowser() {
  if (m_pBrowser != nullptr || m_hWnd == nullptr) return m_pBrowser != nullptr;
  RECT client;
  GetClientRect(&client);
  // events the browser sends while it is made are not the program's: it has no browser yet
  CWebBrowser *browser = new CWebBrowser;
  if (!browser->Create(WS_VISIBLE, client, this, 0)) {
    delete browser;
    return false;
  }
  m_pBrowser = browser;
  return true;
}

// The browser fills the client area whatever its new size; drawn once, when it is in place.
// The routine hears of the redraw switch too, and may close the window there.
void CVantorWnd::FitBrowser(LPARAM size) {
  if (m_pBrowser == nullptr) return;
  HWND hwnd = m_hWnd;
  SendMessage(WM_SETREDRAW, FALSE);
  if (FromHandlePermanent(hwnd) != this || m_pBrowser == nullptr) return;
  ::SetWindowPos(m_pBrowser->m_hWnd, HWND_TOP, 0, 0, LOWORD(size), HIWORD(size), SWP_SHOWWINDOW);
  SendMessage(WM_SETREDRAW, TRUE);
  ::RedrawWindow(m_hWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CVantorWnd::PreTranslateMessage(MSG *msg) {
  if (m_pBrowser != nullptr && m_pBrowser->PreTranslateInput(msg)) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

BOOL CVantorWnd::OnControlEvent(CWnd *control, DISPID dispid, DISPPARAMS *params) {
  if (control == nullptr || control != m_pBrowser) return FALSE;
  switch (dispid) {
    case DISPID_COMMANDSTATECHANGE: {
      long command = LongArgument(params, 0);
      BOOL enable = LongArgument(params, 1) != 0;
      if (command == kCommandForward) m_bCanGoForward = enable;
      if (command == kCommandBack) m_bCanGoBack = enable;
      return TRUE;
    }
    case DISPID_BEFORENAVIGATE2:
      OnBeforeNavigate(params);
      return TRUE;
    case DISPID_NAVIGATECOMPLETE2:
      OnNavigateComplete(params);
      return TRUE;
    case DISPID_DOCUMENTCOMPLETE:
      OnDocumentComplete(params);
      return TRUE;
    default:
      return FALSE;  // new windows and the rest: nothing to do
  }
}

// BeforeNavigate2(dispatch, url, flags, target frame, post data, headers, cancel): the routine
// sees the navigation and may cancel it.
void CVantorWnd::OnBeforeNavigate(DISPPARAMS *params) {
  m_bNavigateAllowed = TRUE;
  m_strPostData = PostDataText(EventArgument(params, 4));
  m_strUrl = TextArgument(params, 1);
  m_strHeaders = TextArgument(params, 5);
  bool alive = Deliver(EVT_BEFORE_NAVIGATE, 0, 0, nullptr);
  // a routine that closed the window leaves nothing to navigate in
  VARIANT_BOOL cancel = !alive || !m_bNavigateAllowed ? VARIANT_TRUE : VARIANT_FALSE;
  VARIANT *flag = params != nullptr && params->cArgs >= 7 && params->rgvarg != nullptr
                      ? &params->rgvarg[0]
                      : nullptr;
  if (flag != nullptr && flag->vt == (VT_BYREF | VT_BOOL) && flag->pboolVal != nullptr) {
    *flag->pboolVal = cancel;
  }
}

// NavigateComplete2(dispatch, url)
void CVantorWnd::OnNavigateComplete(DISPPARAMS *params) {
  m_strUrl = TextArgument(params, 1);
  Deliver(EVT_NAVIGATE_COMPLETE, 0, 0, nullptr);
}

// DocumentComplete(dispatch, url): the program's own HTML goes into the top-level document that
// was opened blank for it; frames completing do not count.
void CVantorWnd::OnDocumentComplete(DISPPARAMS *params) {
  if (!m_bHtmlPending) return;
  m_bHtmlPending = FALSE;
  VARIANT *source = EventArgument(params, 0);
  IUnknown *sourceObject =
      source != nullptr && (source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) ? source->punkVal
                                                                                   : nullptr;
  IUnknown *top = IdentityOf(m_pBrowser->GetControlUnknown());
  if (top != nullptr && IdentityOf(sourceObject) == top && !m_strHtml.empty()) LoadPendingHtml();
}

// Loading may run the routine again (through the browser's events): no member is read after it.
void CVantorWnd::LoadPendingHtml() {
  size_t size = m_strHtml.size() + 1;
  HGLOBAL block = ::GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
  if (block == nullptr) return;
  memcpy(static_cast<void *>(block), m_strHtml.c_str(), size);
  IStream *stream = nullptr;
  if (SUCCEEDED(::CreateStreamOnHGlobal(block, FALSE, &stream))) {
    IDispatch *document = m_pBrowser->GetDocument();
    IPersistStreamInit *persist = nullptr;
    if (document != nullptr && SUCCEEDED(document->QueryInterface(
                                   IID_IPersistStreamInit, reinterpret_cast<void **>(&persist)))) {
      if (SUCCEEDED(persist->InitNew())) persist->Load(stream);
      persist->Release();
    }
    if (document != nullptr) document->Release();
    stream->Release();
  }
  ::GlobalFree(block);
}
