// COleControlWnd: the hosting window's life, and calls of the hosted control.
#include "framework/ole_control.h"

#include "framework/app.h"

IMPLEMENT_DYNAMIC(COleControlWnd, CWnd)

namespace {
constexpr UINT kMaxInvokeArgs = 8;
}  // namespace

// The window goes without the control's help: its control must be gone before.
COleControlWnd::~COleControlWnd() {
  CloseControl();
}

BOOL COleControlWnd::CreateControl(REFCLSID clsid, REFIID events, DWORD style, const RECT &rect,
                                   CWnd *parent, UINT id) {
  if (parent == nullptr || m_hWnd != nullptr) return FALSE;
  const char *cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW));
  if (cls == nullptr) return FALSE;
  style |= WS_CHILD | WS_CLIPCHILDREN;
  if (!CreateEx(0, cls, nullptr, style, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, parent->m_hWnd,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)))) {
    return FALSE;
  }
  RECT client;
  GetClientRect(&client);
  m_pSite = new COleControlSite(this);
  if (!m_pSite->CreateControl(clsid, events, client)) {
    CloseControl();
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

void COleControlWnd::CloseControl() {
  COleControlSite *site = m_pSite;
  m_pSite = nullptr;
  if (site == nullptr) return;
  site->Close();
  site->Release();
}

HRESULT COleControlWnd::InvokeHelper(DISPID dispid, WORD flags, VARIANT *result, UINT count,
                                     VARIANTARG *args) {
  IDispatch *dispatch = m_pSite != nullptr ? m_pSite->Dispatch() : nullptr;
  if (dispatch == nullptr) return E_NOINTERFACE;
  if (count > kMaxInvokeArgs) return E_INVALIDARG;
  VARIANTARG reversed[kMaxInvokeArgs];
  for (UINT i = 0; i < count; ++i) reversed[i] = args[count - 1 - i];  // the last one first
  DISPPARAMS params = {count > 0 ? reversed : nullptr, nullptr, count, 0};
  if (result != nullptr) ::VariantInit(result);
  dispatch->AddRef();  // the call may close the control
  HRESULT hr = dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                                nullptr, nullptr);
  dispatch->Release();
  return hr;
}

IUnknown *COleControlWnd::GetControlUnknown() const {
  return m_pSite != nullptr ? m_pSite->Object() : nullptr;
}

BOOL COleControlWnd::PreTranslateInput(MSG *msg) {
  if (m_pSite == nullptr || msg == nullptr) return FALSE;
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  return m_pSite->TranslateControlAccelerator(msg);
}

void COleControlWnd::OnEvent(DISPID dispid, DISPPARAMS *params) {
  CWnd *parent = FromHandlePermanent(GetParent());
  if (parent != nullptr) parent->OnControlEvent(this, dispid, params);
}

LRESULT COleControlWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (m_pSite != nullptr) {
        RECT r = {0, 0, LOWORD(lParam), HIWORD(lParam)};
        m_pSite->SetRect(r);
      }
      break;
    case WM_DESTROY:
      CloseControl();
      break;  // while the control's windows still exist
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
