// Buttons and statics: owner-drawn push buttons in the control's colours, and the bitmap
// buttons and statics that show the bitmap their text names.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/color_control.h"

namespace {

constexpr DWORD kBitmapButton = BS_BITMAP;  // 0x80
constexpr DWORD kStaticTypeMask = 0xF;
constexpr int kTextLimit = 260;  // 259 characters and the terminator

bool IsBitmapStatic(DWORD style) {
  return (style & kStaticTypeMask) == SS_BITMAP;
}

// The text a control shows a bitmap for, cut to what the control keeps.
void CopyText(const char *text, char (&out)[kTextLimit]) {
  snprintf(out, sizeof out, "%s", text != nullptr ? text : "");
}

// Replaces the control's bitmap by the one its new text names; the old one is deleted.
void ReplaceBitmap(CWnd *control, UINT getImage, UINT setImage, const char *text) {
  HGDIOBJ old = reinterpret_cast<HGDIOBJ>(control->SendMessage(getImage, IMAGE_BITMAP, 0));
  if (old != nullptr) ::DeleteObject(old);
  char name[kTextLimit];
  CopyText(text, name);
  HBITMAP bitmap = control_bitmap::LoadNamed(name);
  if (bitmap != nullptr)
    control->SendMessage(setImage, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

// The bitmap the window text names, by the rule of loader: on creation any name, when a
// dialog attaches the object to its control a file name.
void LoadBitmapOfText(CWnd *control, UINT setImage, HBITMAP (*loader)(const char *)) {
  char name[kTextLimit] = {};
  control->GetWindowText(name, sizeof name);
  HBITMAP bitmap = loader(name);
  if (bitmap != nullptr)
    control->SendMessage(setImage, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

// A push button's face: its frame (flat or raised, pushed in when selected), filled with the
// background colour, and the focus rectangle.
void DrawButtonFace(HDC dc, const RECT &item, bool flat, bool pushed, bool focused,
                    COLORREF background) {
  RECT frame = item;
  if (focused) ::InflateRect(&frame, -1, -1);
  HGDIOBJ hollow = ::GetStockObject(HOLLOW_BRUSH);
  if (flat) {
    HGDIOBJ old = ::SelectObject(dc, hollow);
    ::Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    ::SelectObject(dc, old);
    ::InflateRect(&frame, -1, -1);
  } else {
    ::DrawFrameControl(dc, &frame, DFC_BUTTON,
                       DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
  }
  HBRUSH fill = ::CreateSolidBrush(background);
  ::FillRect(dc, &frame, fill);
  ::DeleteObject(fill);
  if (focused) {
    HGDIOBJ old = ::SelectObject(dc, hollow);
    ::Rectangle(dc, item.left, item.top, item.right, item.bottom);
    ::SelectObject(dc, old);
  }
}

// A push button's text, centred in textRect: in the text colour, or greyed when the button is
// disabled (embossed as the system draws it, for a single line).
void DrawButtonText(HDC dc, const char *text, RECT textRect, bool multiline, bool enabled,
                    COLORREF color) {
  int oldMode = ::SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = ::GetTextColor(dc);
  int length = static_cast<int>(strlen(text));
  UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  if (multiline) {
    format = DT_CENTER | DT_VCENTER | DT_WORDBREAK;
    RECT measured = textRect;
    int height = ::DrawTextA(dc, text, length, &measured, format | DT_CALCRECT);
    textRect.top += (textRect.bottom - textRect.top) / 2 - height / 2;
  }
  SIZE extent = {};
  ::GetTextExtentPoint32A(dc, text, length, &extent);
  int x = (textRect.left + textRect.right) / 2 - extent.cx / 2;
  int y = (textRect.top + textRect.bottom) / 2 - extent.cy / 2 - 1;
  if (enabled) {
    ::SetTextColor(dc, color);
    ::DrawTextA(dc, text, length, &textRect, format);
  } else {
    ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    if (multiline) {
      ::DrawTextA(dc, text, length, &textRect, format);
    } else {
      ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, x, y, extent.cx,
                   extent.cy, DST_PREFIXTEXT | DSS_DISABLED);
    }
  }
  ::SetBkMode(dc, oldMode);
  ::SetTextColor(dc, oldColor);
}

}  // namespace

namespace control_bitmap {

HBITMAP LoadFile(const char *path) {
  return static_cast<HBITMAP>(
      ::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

HBITMAP LoadNamed(const char *text) {
  if (strchr(text, ':') != nullptr) return LoadFile(text);
  HINSTANCE module = ::GetModuleHandleA(nullptr);
  if (isdigit(static_cast<unsigned char>(text[0]))) {
    WORD id = static_cast<WORD>(strtoul(text, nullptr, 0) & 0xFFFF);
    return static_cast<HBITMAP>(
        ::LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  }
  return static_cast<HBITMAP>(::LoadImageA(module, text, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace control_bitmap

CColorButton::CColorButton() {
  SetBackgroundColor(::GetSysColor(COLOR_BTNFACE));
}

// Push buttons become owner-drawn; check boxes, radio buttons, group boxes and bitmap buttons
// stay system-drawn (in the colours of the colour request).
void CColorButton::PreSubclassWindow() {
  DWORD style = GetStyle();
  DWORD type = style & BS_TYPEMASK;
  bool systemDrawn = (type & 9) == 9 || (type & 3) == 3 || (style & kBitmapButton) != 0;
  if (!systemDrawn) ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(style | BS_OWNERDRAW));
  if (style & kBitmapButton) LoadBitmapOfText(this, BM_SETIMAGE, control_bitmap::LoadFile);
}

LRESULT CColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CButton::WindowProc(message, wParam, lParam) == -1) return -1;
      if (GetStyle() & kBitmapButton)
        LoadBitmapOfText(this, BM_SETIMAGE, control_bitmap::LoadNamed);
      return 0;
    }
    case WM_SETTEXT:
      if (GetStyle() & kBitmapButton) {
        ReplaceBitmap(this, BM_GETIMAGE, BM_SETIMAGE, reinterpret_cast<const char *>(lParam));
      }
      return CButton::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_TIMER:
      return DefWindowProc(message, wParam, lParam);
    default:
      return CButton::WindowProc(message, wParam, lParam);
  }
}

BOOL CColorButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return AnswerColor(ColorRule::kStandard, message, wParam, result) ||
         CButton::OnChildNotify(message, wParam, lParam, result);
}

void CColorButton::DrawItem(const DRAWITEMSTRUCT *item) {
  HDC dc = item->hDC;
  DWORD style = GetStyle();
  bool multiline = (style & BS_MULTILINE) != 0;
  bool pushed = (item->itemState & ODS_SELECTED) != 0;
  bool focused = (item->itemState & (ODS_FOCUS | ODS_DEFAULT)) != 0;
  RECT textRect = item->rcItem;
  char text[kTextLimit] = {};
  GetWindowText(text, sizeof text);
  if (multiline) {
    ::InflateRect(&textRect, -2 * ::GetSystemMetrics(SM_CXEDGE),
                  -2 * ::GetSystemMetrics(SM_CYEDGE));
  }
  if (pushed) ::OffsetRect(&textRect, 1, 1);
  DrawButtonFace(dc, item->rcItem, (style & BS_FLAT) != 0, pushed, focused, backColor);
  if (text[0] == '\0') return;
  DrawButtonText(dc, text, textRect, multiline, IsWindowEnabled() != FALSE, textColor);
}

CColorStatic::CColorStatic() {
  SetBackgroundColor(::GetSysColor(COLOR_BTNFACE));
}

void CColorStatic::PreSubclassWindow() {
  if (IsBitmapStatic(GetStyle())) LoadBitmapOfText(this, STM_SETIMAGE, control_bitmap::LoadFile);
}

LRESULT CColorStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CStatic::WindowProc(message, wParam, lParam) == -1) return -1;
      if (IsBitmapStatic(GetStyle()))
        LoadBitmapOfText(this, STM_SETIMAGE, control_bitmap::LoadNamed);
      return 0;
    }
    case WM_SETTEXT:
      if (IsBitmapStatic(GetStyle())) {
        ReplaceBitmap(this, STM_GETIMAGE, STM_SETIMAGE, reinterpret_cast<const char *>(lParam));
      }
      return CStatic::WindowProc(message, wParam, lParam);
    default:
      return CStatic::WindowProc(message, wParam, lParam);
  }
}

BOOL CColorStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  return AnswerColor(ColorRule::kPlain, message, wParam, result) ||
         CStatic::OnChildNotify(message, wParam, lParam, result);
}
