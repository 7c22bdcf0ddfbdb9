// A web browser object of the tests' own, handed to the browser container through its factory.
// It behaves as the browser does towards its container (activation in place, a window of its
// own, an active object, events through a connection point, navigation that fires before-
// navigate, command-state, navigate-complete and document-complete events, a document that
// loads a stream) and counts every reference taken on any of its objects.
#pragma once
#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <docobj.h>
#include <exdisp.h>
#include <exdispid.h>
#include <ocidl.h>
#include <oleidl.h>
#include <olectl.h>
// clang-format on

#include <string>
#include <vector>

namespace fake {

// References held on fake objects, and fake objects alive, across all of them.
inline int g_refs = 0;
inline int g_objects = 0;

// One reference count per object, every step also counted in g_refs.
class Counted {
 public:
  Counted() {
    ++g_objects;
    ++g_refs;
  }
  // The destructor is virtual so that delete this in Down runs the whole object's destructor, and
  // a Browser then releases its three parts.
  virtual ~Counted() { --g_objects; }
  ULONG Up() {
    ++g_refs;
    return static_cast<ULONG>(++refs_);
  }
  // The count is read into a local before any delete, so the value returned never comes from a
  // freed object.
  ULONG Down() {
    --g_refs;
    LONG left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 private:
  // The creator holds the first reference, so a new object starts at 1 without an AddRef; Factory
  // hands a Browser out this way.
  LONG refs_ = 1;
};

// clang-format off
#define FAKE_IUNKNOWN                                       \
  STDMETHODIMP_(ULONG) AddRef() override { return Up(); }   \
  STDMETHODIMP_(ULONG) Release() override { return Down(); }
// clang-format on

inline std::string Narrow(const wchar_t *text) {
  // Each wide character is cut to its low byte, so only ASCII text comes through unchanged; a null
  // pointer gives the empty string.
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out += static_cast<char>(*text);
  return out;
}

// The BSTR belongs to the caller, who frees it with SysFreeString: Navigate frees its header
// string, and Invoke passes the name string on in the result.
inline BSTR Wide(const std::string &text) {
  std::wstring wide(text.begin(), text.end());
  return ::SysAllocString(wide.c_str());
}

// The browser's document: what it was given to load.
class Document : public Counted, public IDispatch, public IPersistStreamInit {
 public:
  FAKE_IUNKNOWN
  STDMETHODIMP QueryInterface(REFIID iid, void **out) override {
    *out = nullptr;
    // IUnknown answers with the IDispatch pointer, so the object shows one identity; IPersist gets
    // the IPersistStreamInit pointer, which derives from it.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = static_cast<IDispatch *>(this);
    } else if (IsEqualIID(iid, IID_IPersistStreamInit) || IsEqualIID(iid, IID_IPersist)) {
      *out = static_cast<IPersistStreamInit *>(this);
    } else {
      return E_NOINTERFACE;
    }
    // A reference is taken only on success, and through Counted, so g_refs sees every interface
    // handed out.
    AddRef();
    return S_OK;
  }
  STDMETHODIMP GetTypeInfoCount(UINT *) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *,
                      UINT *) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP GetClassID(CLSID *) override { return E_NOTIMPL; }
  // S_FALSE: the document never reports unsaved changes.
  STDMETHODIMP IsDirty() override { return S_FALSE; }
  STDMETHODIMP Load(LPSTREAM stream) override {
    char buffer[256];
    ULONG got = 0;
    // Only the latest stream is kept; an earlier load is dropped.
    loaded.clear();
    // The loop ends on a failing Read or on zero bytes: a 600-byte stream is read as 256, 256 and
    // 88 bytes, then a read of 0.
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &got)) && got > 0)
      loaded.append(buffer, got);
    return S_OK;
  }
  STDMETHODIMP Save(LPSTREAM, WINBOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER *) override { return E_NOTIMPL; }
  // Counts how often the container asked for a blank document.
  STDMETHODIMP InitNew() override {
    ++initNew;
    return S_OK;
  }

  int initNew = 0;
  std::string loaded;  // the stream's bytes, its terminating zero included
};

// What the container holds while the browser is active in place.
class ActiveObject : public Counted, public IOleInPlaceActiveObject {
 public:
  FAKE_IUNKNOWN
  STDMETHODIMP QueryInterface(REFIID iid, void **out) override {
    *out = nullptr;
    // All three identifiers get the same pointer, since IOleInPlaceActiveObject derives from
    // IOleWindow.
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IOleWindow) &&
        !IsEqualIID(iid, IID_IOleInPlaceActiveObject)) {
      return E_NOINTERFACE;
    }
    *out = static_cast<IOleInPlaceActiveObject *>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP GetWindow(HWND *) override { return E_NOTIMPL; }
  STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
  STDMETHODIMP TranslateAccelerator(LPMSG msg) override {
    // Every message passed in is counted, whatever its key; S_OK tells the container the key was
    // used up, S_FALSE that the container handles it.
    ++translated;
    return msg->wParam == VK_F5 ? S_OK : S_FALSE;  // the browser's own key: reload
  }
  STDMETHODIMP OnFrameWindowActivate(WINBOOL) override { return S_OK; }
  STDMETHODIMP OnDocWindowActivate(WINBOOL) override { return S_OK; }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow *, WINBOOL) override { return S_OK; }
  STDMETHODIMP EnableModeless(WINBOOL) override { return S_OK; }

  int translated = 0;
};

// The browser events' connection point: one sink at a time.
class EventPoint : public Counted, public IConnectionPoint {
 public:
  FAKE_IUNKNOWN
  STDMETHODIMP QueryInterface(REFIID iid, void **out) override {
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IConnectionPoint))
      return E_NOINTERFACE;
    *out = static_cast<IConnectionPoint *>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP GetConnectionInterface(IID *iid) override {
    *iid = DIID_DWebBrowserEvents2;
    return S_OK;
  }
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer **) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP Advise(IUnknown *unknown, DWORD *cookie) override {
    // Only one sink at a time: a second Advise fails until Unadvise.
    if (sink != nullptr) return CONNECT_E_ADVISELIMIT;
    // The QueryInterface takes the sink's reference that Unadvise later drops.
    if (FAILED(
            unknown->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void **>(&sink)))) {
      return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = 7;
    return S_OK;
  }
  // The cookie is always 7, since there is only ever one connection.
  STDMETHODIMP Unadvise(DWORD cookie) override {
    if (cookie != 7 || sink == nullptr) return CONNECT_E_NOCONNECTION;
    // The field is cleared before Release, so anything the release sets off already finds no
    // connection.
    IDispatch *held = sink;
    sink = nullptr;
    held->Release();
    return S_OK;
  }
  STDMETHODIMP EnumConnections(IEnumConnections **) override { return E_NOTIMPL; }

  IDispatch *sink = nullptr;
};

// How the next browser the factory makes behaves.
struct Plan {
  // Makes Factory answer REGDB_E_CLASSNOTREG with no object.
  bool failCreate = false;
  // Makes DoVerb fail before anything is activated.
  bool failActivate = false;
  bool completeAsFrame = false;  // its documents complete as frames of the page
};
// Read at the moment of each call, not copied into a browser, so a change also affects browsers
// already made.
inline Plan g_plan;

class Browser;
inline Browser *g_last = nullptr;  // the latest browser made, while it lives

class Browser : public Counted,
                public IOleObject,
                public IOleInPlaceObject,
                public IDispatch,
                public IConnectionPointContainer {
 public:
  Browser() { g_last = this; }
  // g_last is cleared only if it still names this browser; a newer one may have replaced it.
  ~Browser() override {
    if (g_last == this) g_last = nullptr;
    point_->Release();
    document_->Release();
    active_->Release();
  }
  FAKE_IUNKNOWN
  STDMETHODIMP QueryInterface(REFIID iid, void **out) override {
    *out = nullptr;
    // A request for IWebBrowser2 gets the IDispatch pointer, so the browser's operations are
    // reached only through Invoke with dispatch identifiers.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject)) {
      *out = static_cast<IOleObject *>(this);
    } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject)) {
      *out = static_cast<IOleInPlaceObject *>(this);
    } else if (IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IWebBrowser2)) {
      *out = static_cast<IDispatch *>(this);
    } else if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
      *out = static_cast<IConnectionPointContainer *>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite *site) override {
    // The new site gets its reference before the old one is released, so setting the same site
    // again never frees it in between; null just drops the site.
    if (site != nullptr) site->AddRef();
    if (site_ != nullptr) site_->Release();
    site_ = site;
    return S_OK;
  }
  STDMETHODIMP GetClientSite(IOleClientSite **site) override {
    *site = site_;
    // With no site the answer is a null pointer and still S_OK.
    if (site_ != nullptr) site_->AddRef();
    return S_OK;
  }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD) override {
    // Closing deactivates but keeps the client site, so HasClientSite stays true after Close.
    ++closed;
    return InPlaceDeactivate();
  }
  STDMETHODIMP SetMoniker(DWORD, IMoniker *) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker **) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject *, WINBOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject **) override { return E_NOTIMPL; }
  // In place: the site's window gets a child of ours, the frame our active object.
  STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite *site, LONG, HWND parent,
                      LPCRECT rect) override {
    // Only in-place activation with a site is accepted.
    if (verb != OLEIVERB_INPLACEACTIVATE || site == nullptr || g_plan.failActivate) return E_FAIL;
    // A second activation while active succeeds without a second window.
    if (inPlaceSite_ != nullptr) return S_OK;
    // The in-place site keeps the reference from this QueryInterface until InPlaceDeactivate.
    if (FAILED(
            site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void **>(&inPlaceSite_)))) {
      return E_FAIL;
    }
    // Their answers are ignored: activation goes on whatever the site says.
    inPlaceSite_->CanInPlaceActivate();
    inPlaceSite_->OnInPlaceActivate();
    IOleInPlaceUIWindow *doc = nullptr;
    RECT pos, clip;
    OLEINPLACEFRAMEINFO info = {sizeof info, FALSE, nullptr, nullptr, 0};
    // The frame's reference is kept until deactivation; the document window is released at once,
    // and pos and clip are not used.
    inPlaceSite_->GetWindowContext(&frame_, &doc, &pos, &clip, &info);
    if (doc != nullptr) doc->Release();
    // The window is sized from rect, which must not be null: {0,0,320,240} gives a 320 by 240
    // child of parent.
    window = ::CreateWindowExA(0, "STATIC", "fake browser", WS_CHILD | WS_VISIBLE, rect->left,
                               rect->top, rect->right - rect->left, rect->bottom - rect->top,
                               parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    // Handing the frame our ActiveObject is how the container's key presses reach its
    // TranslateAccelerator.
    if (frame_ != nullptr) frame_->SetActiveObject(active_, L"fake");
    return S_OK;
  }
  STDMETHODIMP EnumVerbs(IEnumOLEVERB **) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID *) override { return E_NOTIMPL; }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR *) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD, SIZEL *) override { return E_NOTIMPL; }
  STDMETHODIMP GetExtent(DWORD, SIZEL *) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink *, DWORD *) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA **) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD *status) override {
    *status = 0;
    return S_OK;
  }
  STDMETHODIMP SetColorScheme(LOGPALETTE *) override { return E_NOTIMPL; }

  // IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND *hwnd) override {
    *hwnd = window;
    // Before activation or after deactivation the window is null and the answer E_FAIL.
    return window != nullptr ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
  STDMETHODIMP InPlaceDeactivate() override {
    // Not active: nothing to undo, so repeated calls and Close on an inactive browser succeed.
    if (inPlaceSite_ == nullptr) return S_OK;
    if (frame_ != nullptr) frame_->SetActiveObject(nullptr, nullptr);
    if (window != nullptr) ::DestroyWindow(window);
    window = nullptr;
    // The field is cleared before OnInPlaceDeactivate, so a deactivation started from inside that
    // call returns at the first check.
    IOleInPlaceSite *site = inPlaceSite_;
    inPlaceSite_ = nullptr;
    site->OnInPlaceDeactivate();
    site->Release();
    if (frame_ != nullptr) frame_->Release();
    frame_ = nullptr;
    return S_OK;
  }
  STDMETHODIMP UIDeactivate() override { return S_OK; }
  STDMETHODIMP SetObjectRects(LPCRECT pos, LPCRECT) override {
    // Before activation there is no window to move; the clip rectangle is ignored.
    if (window != nullptr)
      ::MoveWindow(window, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top,
                   TRUE);
    return S_OK;
  }
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

  // IConnectionPointContainer
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints **) override { return E_NOTIMPL; }
  STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint **point) override {
    *point = nullptr;
    // Only the browser events are offered; the point goes out with its own reference.
    if (!IsEqualIID(iid, DIID_DWebBrowserEvents2)) return CONNECT_E_NOCONNECTION;
    *point = point_;
    point_->AddRef();
    return S_OK;
  }

  // IDispatch: the browser's operations by dispatch identifier.
  STDMETHODIMP GetTypeInfoCount(UINT *) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS *params, VARIANT *result,
                      EXCEPINFO *, UINT *) override {
    // Every identifier is recorded, unknown ones included, in the order received.
    calls.push_back(id);
    AddRef();  // the container may let go of us while our events run
    HRESULT hr = S_OK;
    switch (id) {
      case 104:
        // DISPPARAMS holds arguments last first, so rgvarg[cArgs - 1] is the first one; it is read
        // as a BSTR without checking vt.
        Navigate(params->rgvarg[params->cArgs - 1].bstrVal);
        break;
      case 100:  // back: forward becomes possible
        FireCommandState(CSC_NAVIGATEFORWARD, true);
        break;
      case 502:
        // The first two arguments, read as longs without checking vt.
        execCommand = params->rgvarg[params->cArgs - 1].lVal;
        execOption = params->rgvarg[params->cArgs - 2].lVal;
        break;
      case 203:
        // The result pointer must be given for this call and for 210.
        result->vt = VT_DISPATCH;
        // The document goes out with its own reference, for the caller to release.
        result->pdispVal = document_;
        document_->AddRef();
        break;
      case 210:
        result->vt = VT_BSTR;
        result->bstrVal = Wide("Name of " + location);
        break;
      default:
        break;
    }
    // If the container let go during the events, this Release deletes the browser, so only the
    // local hr is used after it.
    Release();
    return hr;
  }

  // These hand out raw pointers without taking a reference.
  Document *document() { return document_; }
  ActiveObject *active() { return active_; }
  IDispatch *sink() { return point_->sink; }
  bool HasClientSite() const { return site_ != nullptr; }

  std::vector<DISPID> calls;
  // history holds each URL that was not cancelled, cancelled each URL the sink cancelled.
  std::vector<std::string> history, cancelled;
  std::string location;
  // Stay -1 until a call with identifier 502 arrives.
  long execCommand = -1, execOption = -1;
  int closed = 0;
  // Set only while active in place.
  HWND window = nullptr;

 private:
  void Fire(DISPID id, std::vector<VARIANTARG> args) {  // args in the event's own order
    // With no sink connected, events are dropped.
    if (point_->sink == nullptr) return;
    // DISPPARAMS wants the last argument first: {a, b, c} goes out as {c, b, a}.
    std::vector<VARIANTARG> reversed(args.rbegin(), args.rend());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // No named arguments and no result; whatever the sink answers is ignored.
    point_->sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }
  // Only the pointer is stored, so v must outlive the event.
  static VARIANTARG ByRef(VARIANT *v) {
    VARIANTARG a;
    a.vt = VT_BYREF | VT_VARIANT;
    a.pvarVal = v;
    return a;
  }
  VARIANTARG Self() {
    VARIANTARG a;
    a.vt = VT_DISPATCH;
    // With completeAsFrame the event names the Document instead of the browser, so the sender
    // differs from the browser the container holds.
    a.pdispVal = g_plan.completeAsFrame ? static_cast<IDispatch *>(document_)
                                        : static_cast<IDispatch *>(this);
    return a;
  }
  void FireCommandState(long command, bool enable) {
    VARIANTARG c, e;
    c.vt = VT_I4;
    c.lVal = command;
    e.vt = VT_BOOL;
    e.boolVal = enable ? VARIANT_TRUE : VARIANT_FALSE;
    Fire(DISPID_COMMANDSTATECHANGE, {c, e});
  }
  // Before-navigate with post data and headers; then, unless cancelled, the rest of a load.
  void Navigate(BSTR target) {
    // vUrl holds the caller's own string, which is not freed here.
    std::string url = Narrow(target);
    VARIANT vUrl, flags, frame, post, headers;
    vUrl.vt = VT_BSTR;
    vUrl.bstrVal = target;
    flags.vt = VT_I4;
    flags.lVal = 0;
    frame.vt = VT_BSTR;
    frame.bstrVal = nullptr;
    // Ten bytes of post data, with no terminating zero.
    SAFEARRAY *bytes = ::SafeArrayCreateVector(VT_UI1, 0, 10);
    void *data = nullptr;
    ::SafeArrayAccessData(bytes, &data);
    memcpy(data, "name=value", 10);
    ::SafeArrayUnaccessData(bytes);
    post.vt = VT_ARRAY | VT_UI1;
    post.parray = bytes;
    headers.vt = VT_BSTR;
    headers.bstrVal = Wide("X-Test: 1");
    // The sink cancels by writing through the by-reference pointer.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANTARG vCancel;
    vCancel.vt = VT_BYREF | VT_BOOL;
    vCancel.pboolVal = &cancel;
    // The post data and headers are freed right after this event, so a sink that needs them must
    // copy them during it.
    Fire(DISPID_BEFORENAVIGATE2, {Self(), ByRef(&vUrl), ByRef(&flags), ByRef(&frame), ByRef(&post),
                                  ByRef(&headers), vCancel});
    ::SafeArrayDestroy(bytes);
    ::SysFreeString(headers.bstrVal);
    // Any nonzero value cancels; a cancelled navigation fires nothing more and leaves location and
    // history as they were.
    if (cancel != VARIANT_FALSE) {
      cancelled.push_back(url);
      return;
    }
    // location and history change before the events, so the sink already sees the new state.
    location = url;
    history.push_back(url);
    // Back is possible from the second accepted navigation on; the first fires false.
    FireCommandState(CSC_NAVIGATEBACK, history.size() > 1);
    Fire(DISPID_NAVIGATECOMPLETE2, {Self(), ByRef(&vUrl)});
    Fire(DISPID_DOCUMENTCOMPLETE, {Self(), ByRef(&vUrl)});
  }

  IOleClientSite *site_ = nullptr;
  IOleInPlaceSite *inPlaceSite_ = nullptr;
  IOleInPlaceFrame *frame_ = nullptr;
  // Each part starts with the browser's one reference, released in its destructor, so every
  // browser adds four to g_objects.
  EventPoint *point_ = new EventPoint;
  Document *document_ = new Document;
  ActiveObject *active_ = new ActiveObject;
};

#undef FAKE_IUNKNOWN

// The factory the container is given in the tests.
inline HRESULT Factory(REFCLSID clsid, IOleObject **object) {
  *object = nullptr;
  // Any other class, or failCreate, gives REGDB_E_CLASSNOTREG with *object left null.
  if (!IsEqualCLSID(clsid, CLSID_WebBrowser) || g_plan.failCreate) return REGDB_E_CLASSNOTREG;
  *object = new Browser;
  return S_OK;
}

}  // namespace fake
#endif
