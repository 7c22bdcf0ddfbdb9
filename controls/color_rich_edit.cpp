// The rich edit control: its background colour is the control's own, and an OLE callback
// object lets it store the objects embedded in its text.
#include <richedit.h>
#include <richole.h>

#include "controls/color_control.h"

// IRichEditOleCallback: new storages on global memory, every object accepted, nothing else.
struct REOLECallback : public IRichEditOleCallback {
  LONG m_refs = 0;

  STDMETHODIMP QueryInterface(REFIID iid, void **out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IRichEditOleCallback)) {
      AddRef();
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
  }
  STDMETHODIMP_(ULONG) Release() override {
    LONG left = InterlockedDecrement(&m_refs);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  STDMETHODIMP GetNewStorage(LPSTORAGE *storage) override {
    ILockBytes *bytes = nullptr;
    HRESULT status = ::CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes);
    if (FAILED(status)) return status;
    status = ::StgCreateDocfileOnILockBytes(
        bytes, STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0, storage);
    bytes->Release();  // the storage holds its own reference when it was made
    return status;
  }
  STDMETHODIMP GetInPlaceContext(LPOLEINPLACEFRAME *, LPOLEINPLACEUIWINDOW *,
                                 LPOLEINPLACEFRAMEINFO) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP ShowContainerUI(WINBOOL) override { return E_NOTIMPL; }
  STDMETHODIMP QueryInsertObject(LPCLSID, LPSTORAGE, LONG) override { return S_OK; }
  STDMETHODIMP DeleteObject(LPOLEOBJECT) override { return E_NOTIMPL; }
  STDMETHODIMP QueryAcceptData(LPDATAOBJECT, CLIPFORMAT *, DWORD, WINBOOL, HGLOBAL) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(CHARRANGE *, DWORD, LPDATAOBJECT *) override { return E_NOTIMPL; }
  STDMETHODIMP GetDragDropEffect(WINBOOL, DWORD, LPDWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetContextMenu(WORD, LPOLEOBJECT, CHARRANGE *, HMENU *) override {
    return E_NOTIMPL;
  }

  virtual ~REOLECallback() = default;
};

// The control does not exist yet: its own background stays until the program sets a colour.
// The object holds one reference to its callback, so the callback goes whether or not the
// control ever took it.
CColorRichEdit::CColorRichEdit() : m_pCallback(new REOLECallback) {
  m_pCallback->AddRef();
}

CColorRichEdit::~CColorRichEdit() {
  m_pCallback->Release();
}

void CColorRichEdit::SetBackgroundColor(COLORREF color) {
  backColor = color;
  if (m_hWnd != nullptr) SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(color));
}

void CColorRichEdit::PreSubclassWindow() {
  PostMessage(EM_SETOLECALLBACK, 0,
              reinterpret_cast<LPARAM>(static_cast<IRichEditOleCallback *>(m_pCallback)));
}

LRESULT CColorRichEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE)
    return CRichEditCtrl::WindowProc(message, wParam, lParam) == -1 ? -1 : 0;
  return CRichEditCtrl::WindowProc(message, wParam, lParam);
}
