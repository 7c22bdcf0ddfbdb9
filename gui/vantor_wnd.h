// CVantorWnd: the window behind every window a program opens. Its messages go to the program's
// handler routine; it keeps its picture in a screen-sized back buffer and its drawing state
// (pen, font, colours, modes, position) between drawing statements.
#pragma once
#include <windows.h>

#include <cstdint>

#include <string>
#include <vector>

#include "framework/coblist.h"
#include "framework/dc.h"
#include "framework/gdi.h"
#include "framework/wnd.h"

class CWebBrowser;
class Vantor;

class CVantorWnd : public CWnd {
  DECLARE_DYNAMIC(CVantorWnd)
 public:
  CVantorWnd();
  ~CVantorWnd() override;

  // The window object a program gives as a number, when it is a live program window.
  static CVantorWnd *FromObject(uintptr_t object);

  BOOL DestroyWindow() override;  // an MDI child goes through its MDI client
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG *msg) override;  // keystrokes of the browser go to it first
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The browser's events (from m_pBrowser): the navigation state kept, the routine told.
  BOOL OnControlEvent(CWnd *control, DISPID dispid, DISPPARAMS *params) override;
  void PostNcDestroy() override {}  // the object outlives its window

  CWnd *AddControl(CWnd *control);
  // A control of a type code at a rectangle of the client area, with its Windows identifier.
  CWnd *CreateControl(int32_t type, const char *title, DWORD style, const RECT &rect, int id);
  BOOL RecalcLayout();
  // The web browser control over the whole client area, as m_pBrowser; false when it cannot be
  // made (m_pBrowser stays null).
  bool CreateBrowser();
  bool IsMdiFrame() const { return m_pClient != this; }
  bool IsMdiChild() const;

  // The drawing surface: every drawing statement draws into what AcquireDrawDC returns and
  // gives it back; nested acquisitions share one context.
  CDC *AcquireDrawDC();
  void ReleaseDrawDC(CDC *dc, BOOL update);
  // A GDI object a statement selected into the held context: deleted once no context holds it.
  void KeepUntilReleased(HGDIOBJ object);
  // Drawn areas go to the screen together, at most one frame after the first was drawn:
  // ShowWithinFrame adds an area of the back buffer; ShowDrawn shows what waits now, and
  // ShowDrawnWhenDue only once it has waited a frame. Both tell whether something still waits.
  void ShowWithinFrame(const RECT &area);
  bool ShowDrawn();
  bool ShowDrawnWhenDue();

  // Prints the window's picture on one page of the printer the user picks in the print dialog.
  void PrintWindowContents();

  char m_strHandler[64] = {};  // the handler routine, a label name (at most 30 characters)
  Vantor *m_pOwner = nullptr;  // null: no events are delivered
  HCURSOR m_hCursor;
  CDC *m_pPrintDC = nullptr;
  CDC *m_pEraseDC = nullptr;
  CDC *m_pDrawDC = nullptr;
  int m_nDrawDepth = 0;
  BOOL m_bDrawDCHandedOut = FALSE;  // the program holds the context's handle (GET_DRAWING_DC)
  CWebBrowser *m_pBrowser = nullptr;
  BOOL m_bCanGoBack = FALSE;
  BOOL m_bCanGoForward = FALSE;
  std::string m_strUrl;       // of the latest before-navigate or navigate-complete event
  std::string m_strHeaders;   // of the latest before-navigate event
  std::string m_strPostData;  // of the latest before-navigate event, as text
  BOOL m_bNavigateAllowed = TRUE;  // the before-navigate routine clears it to cancel
  COLORREF m_crBack = RGB(255, 255, 255);
  BOOL m_bDialogKeys = FALSE;
  BOOL m_bHtmlPending = FALSE;  // m_strHtml goes into the document when it next completes
  std::string m_strHtml;
  CFont m_font;
  CPen m_pen;
  // The pen lines and outlines of a colour of their own are drawn with, kept for the next
  // statement of the same colour, style and width (made anew otherwise); never left selected.
  HPEN LinePen(COLORREF color);
  COLORREF m_crTextBack = RGB(255, 255, 255);
  POINT m_ptPen = {0, 0};
  int m_nBkMode = OPAQUE;
  int m_nDrawMode = R2_COPYPEN;
  int m_nPenStyle = PS_SOLID;
  int m_nPenWidth = 1;
  CBitmap m_bmBack;
  CDC m_dcDraw;  // the memory context that drawing statements draw through, made with the window
  CObList m_controls{10};
  CWnd *m_pClient;
  BOOL m_bAutoDraw = TRUE;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;

 private:
  // Runs the handler routine for a message; false when the routine deleted this object.
  bool Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
  LRESULT DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  void OnPaint();
  LRESULT OnEraseBkgnd(HDC dc);
  void DeleteKeptObjects();
  void RenewDrawDC();
  void ShowUnshown();
  void SelectDrawState(CDC *dc);
  void SelectDrawModes(CDC *dc);
  void HoldBackBuffer();
  void LetGoOfBackBuffer();
  void OnBeforeNavigate(DISPPARAMS *params);
  void OnNavigateComplete(DISPPARAMS *params);
  void OnDocumentComplete(DISPPARAMS *params);
  void LoadPendingHtml();
  void FitBrowser(LPARAM size);

  std::vector<HGDIOBJ> m_kept;
  CPen m_linePen;
  LOGPEN m_lineMade = {};      // what m_linePen was made of
  RECT m_rcUnshown = {};       // drawn into the back buffer, not yet on the screen
  DWORD m_dwUnshownSince = 0;  // tick of the first drawing in m_rcUnshown
  BOOL m_bDrawStateKept = FALSE;  // m_dcDraw holds the drawing state between statements
  HGDIOBJ m_hHeldFrom = nullptr;  // the bitmap the back buffer replaced in m_dcDraw while held
};
