// The system dialogs alone, opened as the statements open them and cancelled by the guard.
#include "tests/sweep/sweep_baseline.h"

#include <commdlg.h>

#include <cstring>

namespace sweep {
namespace {

void OpenFileDialog(HWND owner) {
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file - 1;
  ofn.Flags = OFN_HIDEREADONLY;
  // The result is ignored: the guard cancels the dialog and this opening exists only for the
  // objects it leaves.
  GetOpenFileNameA(&ofn);
}

void FontDialog(HWND owner) {
  LOGFONTA font = {};
  CHOOSEFONTA choose = {};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner;
  choose.lpLogFont = &font;
  // CF_INITTOLOGFONTSTRUCT starts the dialog from the zeroed LOGFONT.
  choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  ChooseFontA(&choose);
}

void ColorDialog(HWND owner) {
  COLORREF custom[16] = {};
  CHOOSECOLORA choose = {};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner;
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_ANYCOLOR;
  ChooseColorA(&choose);
}

void PrintDialog(HWND owner) {
  PRINTDLGA print = {};
  print.lStructSize = sizeof print;
  print.hwndOwner = owner;
  print.Flags = PD_RETURNDC;
  // With PD_RETURNDC a confirmed dialog returns a device context, which is deleted; the
  // device-mode and device-name blocks are freed whenever set, so only what the dialog keeps
  // itself stays counted.
  if (PrintDlgA(&print) && print.hDC != nullptr) DeleteDC(print.hDC);
  if (print.hDevMode != nullptr) GlobalFree(print.hDevMode);
  if (print.hDevNames != nullptr) GlobalFree(print.hDevNames);
}

// Maps a statement's name to the dialog it shows; PRINT_WINDOW opens the same print dialog as
// PRINT_DIALOG.
const struct {
  const char *statement;
  void (*open)(HWND owner);
} kDialogs[] = {{"FILE_DIALOG", OpenFileDialog},
                {"FONT_DIALOG", FontDialog},
                {"COLOR_DIALOG", ColorDialog},
                {"PRINT_DIALOG", PrintDialog},
                {"PRINT_WINDOW", PrintDialog}};

}  // namespace

bool BareDialogCounts(const Signature &s, int runs, HWND owner, Counts *before, Counts *after) {
  for (const auto &d : kDialogs) {
    if (strcmp(s.name, d.statement) != 0) continue;
    d.open(owner);  // a first opening sets up what the dialog keeps for good
    *before = CountObjects(GetCurrentThreadId(), true);
    // The counts frame only the repeated openings, leaving out what the first opening set up.
    for (int i = 0; i < runs; ++i) d.open(owner);
    *after = CountObjects(GetCurrentThreadId(), true);
    return true;
  }
  // No dialog for this statement: before and after are left untouched.
  return false;
}

}  // namespace sweep
