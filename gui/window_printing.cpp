// Window printing: the print dialog, then the window's picture on one page. A window with a
// back buffer prints that buffer; any other window repaints itself onto the page through its
// handler routine, which draws on the printer while m_pPrintDC is set.
#include <algorithm>

#include "framework/print_dialog.h"
#include "gui/bitmap_printer.h"
#include "gui/window_objects.h"

namespace {

constexpr DWORD kWindowPrintFlags =
    PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE;

}  // namespace

void CVantorWnd::PrintWindowContents() {
  LetGoOfBackBuffer();  // read below through a context of its own
  CPrintDialog dialog(FALSE, kWindowPrintFlags, this);
  if (dialog.DoModal() != IDOK) return;
  HDC printer = dialog.CreatePrinterDC();
  if (printer == nullptr) return;
  DEVMODEA *mode = dialog.GetDevMode();
  CDC page;
  page.Attach(printer);
  m_pPrintDC = &page;
  double cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
  double pw = page.GetDeviceCaps(HORZRES), ph = page.GetDeviceCaps(VERTRES);
  double scale = std::min(pw / cx, ph / cy);
  double aspect = (cx / cy) / (pw / ph);
  char caption[256] = {};
  GetWindowText(caption, sizeof caption);
  DOCINFOA doc = {sizeof doc, caption, nullptr, nullptr, 0};
  bool alive = true;
  if (::StartDocA(printer, &doc) > 0) {
    ::StartPage(printer);
    if (m_bAutoDraw) {
      ::SetMapMode(printer, MM_TEXT);
      GBitmapPrinter bitmap;
      bitmap.SetBitmap(m_bmBack, nullptr);
      bitmap.SetDestRect(RECT{0, 0, static_cast<LONG>(scale * cx), static_cast<LONG>(scale * cy)});
      bitmap.Print(printer);
    } else {
      ::SetMapMode(printer, MM_ANISOTROPIC);
      ::SetWindowOrgEx(printer, 0, 0, nullptr);
      ::SetViewportOrgEx(printer, 0, 0, nullptr);
      if (mode != nullptr && mode->dmOrientation == DMORIENT_LANDSCAPE) {
        ::SetWindowExtEx(printer, static_cast<int>(aspect * cx), static_cast<int>(cy), nullptr);
      } else {
        ::SetWindowExtEx(printer, static_cast<int>(cx), static_cast<int>(aspect * cy), nullptr);
      }
      ::SetViewportExtEx(printer, static_cast<int>(pw), static_cast<int>(ph), nullptr);
      alive = Deliver(WM_PAINT, 0, 0, nullptr);  // the routine draws the page
    }
    if (::EndPage(printer) > 0) {
      ::EndDoc(printer);
    } else {
      ::AbortDoc(printer);
    }
  }
  if (alive) m_pPrintDC = nullptr;
  ::DeleteDC(page.Detach());
}

// PRINT_WINDOW window   -- asks for a printer and prints the window's picture on one page
Statement *Vantor::PrintWindowCommand(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  wnd->PrintWindowContents();
  return st;
}
