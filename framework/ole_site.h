// The container's side of an ActiveX control hosted in one of our windows: the client site, the
// in-place site and frame the control asks for while it activates, and the sink its events
// arrive at through its connection point.
#pragma once
// clang-format off
#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>
// clang-format on

class COleControlWnd;
class CEventSink;

// Makes the control object of a class id. The default asks COM; tests hand out objects of their
// own, or fail, to show what the container does with them.
using ControlFactory = HRESULT (*)(REFCLSID clsid, IOleObject **object);
// Sets the factory; nullptr sets the default again. Returns the previous one.
ControlFactory AfxSetControlFactory(ControlFactory factory);

class COleControlSite : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  // A site for a control that will live in wnd's window (one reference, the caller's).
  explicit COleControlSite(COleControlWnd *wnd);
  COleControlSite(const COleControlSite &) = delete;
  COleControlSite &operator=(const COleControlSite &) = delete;

  // Makes the control, connects its events (the dispatch interface events) and activates it in
  // place over rect of the window. False when any step fails; nothing of it is kept then.
  bool CreateControl(REFCLSID clsid, REFIID events, const RECT &rect);
  // Disconnects, deactivates and releases the control; the window is no longer told anything.
  void Close();
  void SetRect(const RECT &rect);
  // TRUE when the active control took the keystroke as one of its accelerators.
  BOOL TranslateControlAccelerator(MSG *msg);

  IOleObject *Object() const { return m_pObject; }
  IDispatch *Dispatch() const { return m_pDispatch; }
  // An event the sink received, for the window.
  void FireEvent(DISPID dispid, DISPPARAMS *params);

  // Container objects (sites and sinks) that exist: every one goes once its control is closed.
  static int LiveObjects();

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void **out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker **moniker) override;
  STDMETHODIMP GetContainer(IOleContainer **container) override;
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IOleWindow (of both the in-place site and the frame)
  STDMETHODIMP GetWindow(HWND *hwnd) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override;
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame **frame, IOleInPlaceUIWindow **document, RECT *pos,
                                RECT *clip, OLEINPLACEFRAMEINFO *info) override;
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return S_OK; }
  STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
  STDMETHODIMP OnPosRectChange(const RECT *rect) override;
  // IOleInPlaceUIWindow: the control gets no tool space of ours
  STDMETHODIMP GetBorder(RECT *) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(const BORDERWIDTHS *) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(const BORDERWIDTHS *) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject *active, const OLECHAR *) override;
  // IOleInPlaceFrame: no menus or status line of ours to merge with
  STDMETHODIMP InsertMenus(HMENU, OLEMENUGROUPWIDTHS *) override { return S_OK; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
  STDMETHODIMP SetStatusText(const OLECHAR *) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(MSG *, WORD) override { return S_FALSE; }

 private:
  virtual ~COleControlSite();
  void Connect(REFIID events);

  LONG m_refs = 1;
  COleControlWnd *m_pWnd;  // nullptr once closed
  HWND m_hwnd;
  IOleObject *m_pObject = nullptr;
  IOleInPlaceObject *m_pInPlace = nullptr;
  IOleInPlaceActiveObject *m_pActive = nullptr;
  IDispatch *m_pDispatch = nullptr;
  IConnectionPoint *m_pPoint = nullptr;
  DWORD m_cookie = 0;
  CEventSink *m_pSink = nullptr;
};
