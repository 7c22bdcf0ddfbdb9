// CONTROL_ADD: controls described by strings, placed in a window or added to a dialog.
#include <cctype>
#include <cstring>

#include "controls/control_types.h"
#include "gui/vantor_dlg.h"
#include "gui/window_objects.h"
#include "interp/control_ids.h"
#include "interp/numbers.h"

namespace {

// The type letters of a control string. Only the first letter counts, and for R, L and S the
// second as well; the two-letter entries come first.
struct ControlLetters {
  char first, second;  // second 0: any
  int32_t type;
  DWORD style;
};

constexpr ControlLetters kControlLetters[] = {
    {'R', 'E', 1024, 0},
    {'L', 'V', 256, 0},
    {'S', 'W', 512, 0},
    {'B', 0, 1, 0},
    {'C', 0, 2, BS_AUTOCHECKBOX},
    {'R', 0, 4, BS_AUTORADIOBUTTON},
    {'E', 0, 8, 0},
    {'L', 0, 16, 0},
    {'M', 0, 64, 0},
    {'S', 0, 32, 0},
    {'T', 0, 128, 0},
};

const ControlLetters *FindLetters(const char *text) {
  char first = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
  char second =
      static_cast<char>(toupper(static_cast<unsigned char>(text[0] != '\0' ? text[1] : 0)));
  for (const ControlLetters &entry : kControlLetters) {
    if (entry.first == first && (entry.second == 0 || entry.second == second)) return &entry;
  }
  return nullptr;
}

constexpr int kNumbersRead = 15;
constexpr int kNumbersNeeded = 6;  // x, y, width, height, style, id

struct ControlString {
  const ControlLetters *letters;
  char title[256];
  int32_t numbers[kNumbersRead];
  int count;
};

// type letters, title, x, y, width, height, style, id [, more numbers]; each number is an
// expression ending at the next comma or double quote. False with the error set.
bool ParseControlString(Vantor *vm, const char *text, ControlString *out) {
  const char *comma = strchr(text, ',');
  if (comma == nullptr) return vm->Error(E_SYNTAX), false;
  out->letters = FindLetters(text);
  if (out->letters == nullptr || comma == text) return vm->Error(E_SYNTAX), false;
  const char *titleStart = comma + 1;
  comma = strchr(titleStart, ',');
  if (comma == nullptr) return vm->Error(E_SYNTAX), false;
  size_t titleLength = static_cast<size_t>(comma - titleStart);
  if (titleLength >= sizeof out->title) titleLength = sizeof out->title - 1;
  memcpy(out->title, titleStart, titleLength);
  out->title[titleLength] = '\0';
  out->count = 0;
  for (const char *p = comma + 1; out->count < kNumbersRead && *p != '\0';) {
    size_t length = strcspn(p, ",\"");
    char expression[1024];
    if (length >= sizeof expression) return vm->Error(E_EXPR_TOO_COMPLEX), false;
    memcpy(expression, p, length);
    expression[length] = '\0';
    double value = vm->Evaluate(expression);
    if (vm->errorCode != 0) return false;
    out->numbers[out->count++] = TruncToInt32(value);
    p += length;
    if (*p != ',') break;
    ++p;
  }
  if (out->count < kNumbersNeeded) return vm->Error(E_SYNTAX), false;
  return true;
}

}  // namespace

// Creates a control of the colour family in this window; nullptr when it cannot be created
// (nothing is reported: the program finds the control missing).
CWnd *CVantorWnd::CreateControl(int32_t type, const char *title, DWORD style, const RECT &r,
                                int id) {
  const ControlType *kind = FindControlType(type);
  if (kind == nullptr) return nullptr;
  DWORD fullStyle = ControlStyle(style) | kind->style;
  DWORD exStyle = kind->windowExStyle;
  if (kind->exStyleWithBorder && !(fullStyle & WS_BORDER)) exStyle = 0;
  CWnd *control = kind->make();
  if (!control->CreateEx(exStyle, kind->windowClass, kind->windowTitle ? title : "", fullStyle,
                         r.left, r.top, r.right - r.left, r.bottom - r.top, m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)))) {
    delete control;
    return nullptr;
  }
  return AddControl(control);
}

// CONTROL_ADD window-or-dialog, "letters,title,x,y,width,height,style,id" [, ...]
// Controls of earlier strings stay when a later one fails.
Statement *Vantor::ControlAdd(Statement *st) {
  ArgValue a;
  if (st->count < 1 || FetchArg(&a, st, 0, WANT_WINDOW) == nullptr) return Error(E_SYNTAX);
  if (st->count == 1) return st;
  CVantorWnd *wnd = CVantorWnd::FromObject(a.object);
  CVantorDlg *dlg = CVantorDlg::FromObject(a.object);
  if ((wnd == nullptr || wnd->m_hWnd == nullptr) && dlg == nullptr) return Error(E_NULL_WINDOW);
  for (int i = 1; i < st->count; ++i) {
    if (FetchArg(&a, st, i, T_STRING) == nullptr) return nullptr;
    ControlString control;
    if (!ParseControlString(this, a.text, &control)) return nullptr;
    const int32_t *n = control.numbers;
    RECT r;
    r.left = static_cast<uint16_t>(n[0]);
    r.top = static_cast<uint16_t>(n[1]);
    r.right = r.left + static_cast<uint16_t>(n[2]);
    r.bottom = r.top + static_cast<uint16_t>(n[3]);
    DWORD style = control.letters->style | static_cast<DWORD>(n[4]);
    if (n[5] == 0) return Error(E_CONTROL_ID_ZERO);
    int id = n[5] + kControlIdOffset;
    if (wnd != nullptr) {
      // the window may have been closed by a handler the evaluation ran
      if (CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(wnd)) != wnd ||
          wnd->m_hWnd == nullptr) {
        return Error(E_NULL_WINDOW);
      }
      if (wnd->GetDlgItem(id) != nullptr) return Error(E_DUPLICATE_CONTROL_ID);
      wnd->CreateControl(control.letters->type, control.title, style, r, id);
    } else {
      if (CVantorDlg::FromObject(reinterpret_cast<uintptr_t>(dlg)) != dlg)
        return Error(E_NULL_WINDOW);
      RECT units = {dlg->HorizontalUnits(r.left), dlg->VerticalUnits(r.top),
                    dlg->HorizontalUnits(r.right), dlg->VerticalUnits(r.bottom)};
      if (dlg->m_pTemplate->FindItem(static_cast<WORD>(id)) != nullptr)
        return Error(E_DUPLICATE_CONTROL_ID);
      dlg->AddControl(control.letters->type, control.title, style, units, static_cast<WORD>(id));
    }
    if (errorCode != 0) return nullptr;
  }
  return st;
}
