// COleControlWnd: a child window of ours in which one ActiveX control lives, activated in place
// over the whole client area and sized with it. The control's events go to the parent window.
#pragma once
#include "framework/ole_site.h"
#include "framework/wnd.h"

class COleControlWnd : public CWnd {
  DECLARE_DYNAMIC(COleControlWnd)
 public:
  COleControlWnd() = default;
  ~COleControlWnd() override;

  // Makes the window (a child of parent with the identifier id) and the control of clsid in it,
  // listening to the events of the dispatch interface events. FALSE, with no window left, when
  // the control cannot be made or activated.
  BOOL CreateControl(REFCLSID clsid, REFIID events, DWORD style, const RECT &rect, CWnd *parent,
                     UINT id);
  // Calls the control's dispatch interface: a method (DISPATCH_METHOD) or a property read
  // (DISPATCH_PROPERTYGET) with count arguments given in their natural order.
  HRESULT InvokeHelper(DISPID dispid, WORD flags, VARIANT *result, UINT count = 0,
                       VARIANTARG *args = nullptr);
  // The control object (no reference added), or nullptr when there is none.
  IUnknown *GetControlUnknown() const;
  // TRUE when a keystroke for the control's windows was one of its accelerators.
  BOOL PreTranslateInput(MSG *msg);
  // An event of the control: goes to the parent window's OnControlEvent.
  virtual void OnEvent(DISPID dispid, DISPPARAMS *params);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CloseControl();

  COleControlSite *m_pSite = nullptr;
};
