// Printing a rich edit's text: the print dialog chooses the printer, the control lays the
// text out page by page within the margin.
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commdlg.h>
#include <richedit.h>
// clang-format on

#include "controls/rich_edit_commands.h"
#include "framework/wnd.h"

namespace {

constexpr int32_t kDefaultMargin = 770;  // twips
constexpr int kTwipsPerInch = 1440;

// Whole inches of the printable area, in twips.
int PageTwips(HDC printer, int pixels, int pixelsPerInch) {
  int dots = ::GetDeviceCaps(printer, pixels);
  int perInch = ::GetDeviceCaps(printer, pixelsPerInch);
  return perInch > 0 ? dots / perInch * kTwipsPerInch : 0;
}

void PrintPages(CommandCall &call, HDC printer, int32_t margin) {
  ::SetMapMode(printer, MM_TEXT);
  int width = PageTwips(printer, HORZRES, LOGPIXELSX);
  int height = PageTwips(printer, VERTRES, LOGPIXELSY);
  FORMATRANGE range = {};
  range.hdc = range.hdcTarget = printer;
  range.rcPage = {0, 0, width, height};
  range.rc = {margin, margin, width - margin, height - margin};
  range.chrg.cpMin = 0;
  range.chrg.cpMax = -1;
  DOCINFOA document = {};
  document.cbSize = sizeof document;
  document.lpszDocName = "(Untitled)";
  if (::StartDocA(printer, &document) <= 0) return;
  LONG length = static_cast<LONG>(call.Send(WM_GETTEXTLENGTH));
  for (;;) {
    ::StartPage(printer);
    LONG next = static_cast<LONG>(call.Send(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&range)));
    ::EndPage(printer);
    // a page that takes no text would be printed again and again
    if (next >= length || next <= range.chrg.cpMin) break;
    range.chrg.cpMin = next;
    range.chrg.cpMax = -1;
  }
  call.Send(EM_FORMATRANGE, 0, 0);
  ::EndDoc(printer);
}

}  // namespace

// 38: the print dialog, then every page of the text. Cancel prints nothing.
Statement *PrintRichText(CommandCall &call) {
  int32_t margin = kDefaultMargin;
  if (call.st->count > 3) {
    ArgValue a;
    if (call.vm->FetchArg(&a, call.st, 3, WANT_NUMBER) != nullptr) {
      margin = a.int32;
    } else {
      call.vm->errorCode = E_NONE;
    }
  }
  PRINTDLGA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = call.window->m_hWnd;
  dialog.Flags = PD_NOSELECTION | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_RETURNDC;
  if (!::PrintDlgA(&dialog) || dialog.hDC == nullptr) {
    if (dialog.hDevMode != nullptr) ::GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr) ::GlobalFree(dialog.hDevNames);
    return call.Done();
  }
  PrintPages(call, dialog.hDC, margin);
  ::DeleteDC(dialog.hDC);
  if (dialog.hDevMode != nullptr) ::GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) ::GlobalFree(dialog.hDevNames);
  return call.Done();
}
