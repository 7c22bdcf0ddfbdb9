// The container's COM objects: the control site (client site, in-place site and frame) and the
// event sink, and the creation, activation and release of the control they serve.
#include "framework/ole_site.h"

#include "framework/ole_control.h"

namespace {

int g_liveObjects = 0;

HRESULT CreateByCom(REFCLSID clsid, IOleObject **object) {
  return ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                            reinterpret_cast<void **>(object));
}

ControlFactory g_factory = &CreateByCom;

// Releases what *p holds and empties it, before the release can call back into us.
template <typename T>
void ReleaseAndClear(T **p) {
  T *held = *p;
  *p = nullptr;
  if (held != nullptr) held->Release();
}

}  // namespace

ControlFactory AfxSetControlFactory(ControlFactory factory) {
  ControlFactory previous = g_factory;
  g_factory = factory != nullptr ? factory : &CreateByCom;
  return previous;
}

// The events of the control's outgoing dispatch interface, handed to the site while it is open.
class CEventSink : public IDispatch {
 public:
  CEventSink(COleControlSite *site, REFIID events) : m_pSite(site), m_events(events) {
    ++g_liveObjects;
  }
  CEventSink(const CEventSink &) = delete;
  CEventSink &operator=(const CEventSink &) = delete;

  void Detach() { m_pSite = nullptr; }

  STDMETHODIMP QueryInterface(REFIID iid, void **out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, m_events)) {
      *out = static_cast<IDispatch *>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++m_refs); }
  STDMETHODIMP_(ULONG) Release() override {
    LONG left = --m_refs;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  STDMETHODIMP GetTypeInfoCount(UINT *count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo **info) override {
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override {
    return E_NOTIMPL;
  }
  // The handler may close the window, and with it the site and the control, while the control
  // is still inside this call: both stay alive until it returns.
  STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS *params, VARIANT *, EXCEPINFO *,
                      UINT *) override {
    COleControlSite *site = m_pSite;
    if (site == nullptr) return S_OK;
    AddRef();
    site->AddRef();
    site->FireEvent(dispid, params);
    site->Release();
    Release();
    return S_OK;
  }

 private:
  virtual ~CEventSink() { --g_liveObjects; }

  LONG m_refs = 1;
  COleControlSite *m_pSite;
  IID m_events;
};

COleControlSite::COleControlSite(COleControlWnd *wnd) : m_pWnd(wnd), m_hwnd(wnd->m_hWnd) {
  ++g_liveObjects;
}

COleControlSite::~COleControlSite() {
  --g_liveObjects;
}

int COleControlSite::LiveObjects() {
  return g_liveObjects;
}

bool COleControlSite::CreateControl(REFCLSID clsid, REFIID events, const RECT &rect) {
  IOleObject *object = nullptr;
  if (FAILED(g_factory(clsid, &object)) || object == nullptr) return false;
  m_pObject = object;
  if (FAILED(object->SetClientSite(this))) return Close(), false;
  IPersistStreamInit *init = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void **>(&init)))) {
    init->InitNew();
    init->Release();
  }
  if (FAILED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void **>(&m_pDispatch)))) {
    m_pDispatch = nullptr;
  }
  Connect(events);
  RECT place = rect;
  if (FAILED(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_hwnd, &place))) {
    return Close(), false;
  }
  if (m_pObject == nullptr) return false;  // a handler closed it while it activated
  if (FAILED(
          object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void **>(&m_pInPlace)))) {
    m_pInPlace = nullptr;
  }
  return true;
}

// A control without events still works; its events are simply not heard.
void COleControlSite::Connect(REFIID events) {
  IConnectionPointContainer *container = nullptr;
  if (FAILED(m_pObject->QueryInterface(IID_IConnectionPointContainer,
                                       reinterpret_cast<void **>(&container)))) {
    return;
  }
  IConnectionPoint *point = nullptr;
  HRESULT found = container->FindConnectionPoint(events, &point);
  container->Release();
  if (FAILED(found) || point == nullptr) return;
  m_pSink = new CEventSink(this, events);
  if (FAILED(point->Advise(m_pSink, &m_cookie))) {
    point->Release();
    ReleaseAndClear(&m_pSink);
    return;
  }
  m_pPoint = point;
}

void COleControlSite::Close() {
  m_pWnd = nullptr;
  if (m_pPoint != nullptr) {
    IConnectionPoint *point = m_pPoint;
    m_pPoint = nullptr;
    point->Unadvise(m_cookie);
    point->Release();
  }
  if (m_pSink != nullptr) m_pSink->Detach();
  ReleaseAndClear(&m_pSink);
  if (m_pInPlace != nullptr) {
    IOleInPlaceObject *inPlace = m_pInPlace;
    m_pInPlace = nullptr;
    inPlace->InPlaceDeactivate();
    inPlace->Release();
  }
  ReleaseAndClear(&m_pActive);
  ReleaseAndClear(&m_pDispatch);
  if (m_pObject != nullptr) {
    IOleObject *object = m_pObject;
    m_pObject = nullptr;
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    object->Release();
  }
  ReleaseAndClear(&m_pActive);  // set again while the control deactivated
  m_hwnd = nullptr;
}

void COleControlSite::SetRect(const RECT &rect) {
  if (m_pInPlace != nullptr) m_pInPlace->SetObjectRects(&rect, &rect);
}

BOOL COleControlSite::TranslateControlAccelerator(MSG *msg) {
  return m_pActive != nullptr && m_pActive->TranslateAccelerator(msg) == S_OK;
}

void COleControlSite::FireEvent(DISPID dispid, DISPPARAMS *params) {
  if (m_pWnd != nullptr) m_pWnd->OnEvent(dispid, params);
}

STDMETHODIMP COleControlSite::QueryInterface(REFIID iid, void **out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
    *out = static_cast<IOleClientSite *>(this);
  } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
    *out = static_cast<IOleInPlaceSite *>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
    *out = static_cast<IOleInPlaceFrame *>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) COleControlSite::AddRef() {
  return static_cast<ULONG>(++m_refs);
}

STDMETHODIMP_(ULONG) COleControlSite::Release() {
  LONG left = --m_refs;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

STDMETHODIMP COleControlSite::GetMoniker(DWORD, DWORD, IMoniker **moniker) {
  if (moniker != nullptr) *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetContainer(IOleContainer **container) {
  if (container != nullptr) *container = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::GetWindow(HWND *hwnd) {
  if (hwnd == nullptr) return E_POINTER;
  *hwnd = m_hwnd;
  return m_hwnd != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::CanInPlaceActivate() {
  return m_hwnd != nullptr ? S_OK : S_FALSE;
}

STDMETHODIMP COleControlSite::GetWindowContext(IOleInPlaceFrame **frame,
                                               IOleInPlaceUIWindow **document, RECT *pos,
                                               RECT *clip, OLEINPLACEFRAMEINFO *info) {
  if (frame == nullptr || document == nullptr || pos == nullptr || clip == nullptr ||
      info == nullptr) {
    return E_POINTER;
  }
  *frame = static_cast<IOleInPlaceFrame *>(this);
  AddRef();
  *document = nullptr;
  ::GetClientRect(m_hwnd, pos);
  *clip = *pos;
  info->fMDIApp = FALSE;
  info->hwndFrame = m_hwnd != nullptr ? ::GetAncestor(m_hwnd, GA_ROOT) : nullptr;
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

STDMETHODIMP COleControlSite::OnPosRectChange(const RECT *rect) {
  if (rect == nullptr) return E_POINTER;
  SetRect(*rect);
  return S_OK;
}

STDMETHODIMP COleControlSite::SetActiveObject(IOleInPlaceActiveObject *active, const OLECHAR *) {
  if (active != nullptr) active->AddRef();
  ReleaseAndClear(&m_pActive);
  m_pActive = m_pObject != nullptr ? active : nullptr;  // a closed site keeps nothing
  if (m_pObject == nullptr && active != nullptr) active->Release();
  return S_OK;
}
