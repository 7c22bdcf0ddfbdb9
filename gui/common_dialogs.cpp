// The system's print, colour and font dialogs, their answers written back into the program's
// variables. A cancelled dialog is an answer too: an empty name or -1.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <cstdio>
#include <cstring>

#include "framework/print_dialog.h"
#include "gui/window_objects.h"

namespace {

constexpr DWORD kPrintDialogFlags =
    PD_NOSELECTION | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_RETURNDC;
constexpr char kDefaultFace[] = "MS Sans Serif";
constexpr int32_t kItalic = 0x1, kUnderline = 0x10, kStrikeOut = 0x20;
constexpr int kCharSetShift = 16;

// The custom colours of the colour dialog, kept for the whole run; white at first.
COLORREF customColors[16] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

// The INT variables of arguments first, first + 1, ...: their storage, or false with the
// error set (the fetch's, or E_TYPE_MISMATCH for a value that is not a variable).
bool IntVariables(Vantor *vm, Statement *st, int first, int32_t **out, int n) {
  for (int i = 0; i < n; ++i) {
    ArgValue a;
    if (vm->FetchArg(&a, st, first + i, T_INT) == nullptr) return false;
    if (a.variable == nullptr || a.element == nullptr) return vm->Error(E_TYPE_MISMATCH), false;
    out[i] = reinterpret_cast<int32_t *>(a.element);
  }
  return true;
}

void Store(int32_t *to, int32_t value) {
  memcpy(to, &value, sizeof value);
}
int32_t Load(const int32_t *from) {
  int32_t value;
  memcpy(&value, from, sizeof value);
  return value;
}

}  // namespace

// PRINT_DIALOG(window, from page, to page, copies, collate) -> STRING the printer's name
// On OK the variables get the page range (-1, -1 for all pages), the copies and 1 or 0 for
// collated copies; on cancel they stay and the name is "".
Statement *Vantor::PrintDialog(Statement *st) {
  if (st->count != 5) return Error(E_ARG_COUNT);
  ArgValue a;
  CWnd *owner = WindowOrDialogArgument(this, st, 0, &a);
  errorCode = E_NONE;  // no window: a dialog without owner
  int32_t *v[4];
  if (!IntVariables(this, st, 1, v, 4)) return nullptr;
  CPrintDialog dialog(FALSE, kPrintDialogFlags, owner);
  dialog.m_pd.nMinPage = dialog.m_pd.nFromPage = static_cast<WORD>(Load(v[0]));
  dialog.m_pd.nMaxPage = dialog.m_pd.nToPage = static_cast<WORD>(Load(v[1]));
  dialog.m_pd.nCopies = static_cast<WORD>(Load(v[2]));
  if (dialog.DoModal() != IDOK) return StringResult(st, "", 0);
  bool range = dialog.PrintRange();
  Store(v[0], range ? dialog.GetFromPage() : -1);
  Store(v[1], range ? dialog.GetToPage() : -1);
  Store(v[2], dialog.GetCopies());
  Store(v[3], dialog.PrintCollate() ? 1 : 0);
  if (dialog.GetPrinterDC() != nullptr) ::DeleteDC(dialog.GetPrinterDC());
  char name[256];
  const char *port = dialog.GetPortName(), *device = dialog.GetDeviceName();
  snprintf(name, sizeof name, "%s",
           port != nullptr && strncmp(port, "\\\\", 2) == 0 ? port
           : device != nullptr                              ? device
                                                            : "");
  return StringResult(st, name, strlen(name));
}

// COLOR_DIALOG(window [, initial colour]) -> INT the chosen colour, -1 when cancelled
Statement *Vantor::ColorDialog(Statement *st) {
  if (st->count != 1 && st->count != 2) return Error(E_ARG_COUNT);
  ArgValue a;
  CWnd *owner = WindowOrDialogArgument(this, st, 0, &a);
  if (owner == nullptr) return nullptr;
  COLORREF initial = 0;
  if (st->count == 2) {
    if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
    initial = static_cast<COLORREF>(a.int32);
  }
  CHOOSECOLORA choose = {};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner->m_hWnd;
  choose.rgbResult = initial;
  choose.lpCustColors = customColors;
  choose.Flags = CC_RGBINIT | CC_ANYCOLOR;
  if (!::ChooseColorA(&choose)) return IntResult(st, -1);
  return IntResult(st, static_cast<int32_t>(choose.rgbResult));
}

// FONT_DIALOG(window, size, weight, style, colour [, face name]) -> STRING the chosen face
// size in points, weight 400 normal or 700 bold, style 0x1 italic, 0x10 underline, 0x20
// strike-out and the character set in bits 16 to 23; "" when cancelled.
Statement *Vantor::FontDialog(Statement *st) {
  if (st->count != 5 && st->count != 6) return Error(E_ARG_COUNT);
  ArgValue a;
  CWnd *owner = WindowOrDialogArgument(this, st, 0, &a);
  if (owner == nullptr) return nullptr;
  int32_t *v[4];
  if (!IntVariables(this, st, 1, v, 4)) return nullptr;
  LOGFONTA font = {};
  snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", kDefaultFace);
  if (st->count == 6) {
    if (FetchArg(&a, st, 5, T_STRING) == nullptr) return nullptr;
    snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", a.text != nullptr ? a.text : "");
  }
  HDC screen = owner->GetDC();
  font.lfHeight = -::MulDiv(Load(v[0]), ::GetDeviceCaps(screen, LOGPIXELSY), 72);
  owner->ReleaseDC(screen);
  int32_t style = Load(v[2]);
  font.lfWeight = Load(v[1]);
  font.lfItalic = (style & kItalic) != 0;
  font.lfUnderline = (style & kUnderline) != 0;
  font.lfStrikeOut = (style & kStrikeOut) != 0;
  font.lfCharSet = static_cast<BYTE>(style >> kCharSetShift);
  CHOOSEFONTA choose = {};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner->m_hWnd;
  choose.lpLogFont = &font;
  choose.rgbColors = static_cast<COLORREF>(Load(v[3]));
  choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  if (!::ChooseFontA(&choose)) return StringResult(st, "", 0);
  Store(v[0], choose.iPointSize / 10);
  Store(v[1], font.lfWeight);
  Store(v[2], (font.lfItalic ? kItalic : 0) | (font.lfUnderline ? kUnderline : 0) |
                  (font.lfStrikeOut ? kStrikeOut : 0) | (font.lfCharSet << kCharSetShift));
  Store(v[3], static_cast<int32_t>(choose.rgbColors));
  return StringResult(st, font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
}
