// The rich edit control's sub-commands: the edit operations, searching, character and
// paragraph formats, margins, the formatting rectangle and word wrap.
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <richedit.h>
// clang-format on

#include "controls/rich_edit_commands.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/wnd.h"

namespace {

constexpr int kTwipsPerPoint = 20;
constexpr DWORD kItalicStyle = 0x1;
constexpr DWORD kUnderlineStyle = 0x10;
constexpr DWORD kStrikeOutStyle = 0x20;

CHARFORMATA EmptyCharFormat(DWORD mask) {
  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  format.dwMask = mask;
  return format;
}

// 5: A3 text, A4 start, A5 flag (not 0: case ignored) -> position or -1.
Statement *FindText(CommandCall &call) {
  const char *text = call.Text(3);
  int32_t start, ignoreCase;
  if (text == nullptr || !call.Number(4, &start) || !call.Number(5, &ignoreCase)) return nullptr;
  FINDTEXTA find = {};
  find.chrg.cpMin = start;
  find.chrg.cpMax = -1;
  find.lpstrText = text;
  WPARAM flags = ignoreCase == 0 ? FR_MATCHCASE : 0;
  return call.Int(
      static_cast<int32_t>(call.Send(EM_FINDTEXT, flags, reinterpret_cast<LPARAM>(&find))));
}

// 15: A3 start, A4 end.
Statement *SetSelection(CommandCall &call) {
  int32_t start, end;
  if (!call.Number(3, &start) || !call.Number(4, &end)) return nullptr;
  CHARRANGE range = {start, end};
  call.Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return call.Done();
}

// 16: the selection's start and end into the INT variables A3 and A4.
Statement *GetSelection(CommandCall &call) {
  CHARRANGE range = {};
  call.Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return StoreSelection(call, static_cast<int32_t>(range.cpMin), static_cast<int32_t>(range.cpMax));
}

// 17: the selected text. The control is given room for the whole selection, line breaks
// counted twice; the result keeps what SYSTEM_STRING0 holds.
Statement *SelectedText(CommandCall &call) {
  CHARRANGE range = {};
  call.Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  size_t length = range.cpMax > range.cpMin ? static_cast<size_t>(range.cpMax - range.cpMin) : 0;
  std::vector<char> text(length * 2 + 2, '\0');
  LRESULT copied = call.Send(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
  if (copied < 0) copied = 0;
  return call.Text(text.data(), strnlen(text.data(), text.size()));
}

// 25 and 27: A3 face name, A4 size in points, A5 bold flag, A6 style bits (italic 0x1,
// underline 0x10, strike-out 0x20, character set in bits 16 to 23).
Statement *SetFont(CommandCall &call, WPARAM where) {
  const char *face = call.Text(3);
  int32_t points, bold, style;
  if (face == nullptr || !call.Number(4, &points) || !call.Number(5, &bold) ||
      !call.Number(6, &style))
    return nullptr;
  CHARFORMATA format = EmptyCharFormat(CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
                                       CFM_CHARSET | CFM_SIZE | CFM_FACE);
  format.yHeight = points * kTwipsPerPoint;
  format.bCharSet = static_cast<BYTE>(style >> 16);
  snprintf(format.szFaceName, sizeof format.szFaceName, "%s", face);
  if (bold != 0) format.dwEffects |= CFE_BOLD;
  if (style & kItalicStyle) format.dwEffects |= CFE_ITALIC;
  if (style & kUnderlineStyle) format.dwEffects |= CFE_UNDERLINE;
  if (style & kStrikeOutStyle) format.dwEffects |= CFE_STRIKEOUT;
  call.Send(EM_SETCHARFORMAT, where, reinterpret_cast<LPARAM>(&format));
  return call.Done();
}
Statement *SetDefaultFont(CommandCall &call) {
  return SetFont(call, SCF_DEFAULT);
}
Statement *SetSelectionFont(CommandCall &call) {
  return SetFont(call, SCF_SELECTION);
}

// 26 and 28: A3 colour.
Statement *SetColor(CommandCall &call, WPARAM where) {
  int32_t color;
  if (!call.Number(3, &color)) return nullptr;
  CHARFORMATA format = EmptyCharFormat(CFM_COLOR);
  format.crTextColor = static_cast<COLORREF>(color);
  call.Send(EM_SETCHARFORMAT, where, reinterpret_cast<LPARAM>(&format));
  return call.Done();
}
Statement *SetDefaultColor(CommandCall &call) {
  return SetColor(call, SCF_DEFAULT);
}
Statement *SetSelectionColor(CommandCall &call) {
  return SetColor(call, SCF_SELECTION);
}

// 29: A3 left, A4 right margin, given to each side in turn.
Statement *SetMargins(CommandCall &call) {
  int32_t left, right;
  if (!call.Number(3, &left) || !call.Number(4, &right)) return nullptr;
  call.Send(EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(left, right));
  call.Send(EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(left, right));
  return call.Done();
}

// 30: A3 width, A4 height of the formatting rectangle, which keeps its top-left corner.
Statement *SetFormatRect(CommandCall &call) {
  int32_t width, height;
  if (!call.Number(3, &width) || !call.Number(4, &height)) return nullptr;
  RECT r = {};
  call.Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  r.right = r.left + width;
  r.bottom = r.top + height;
  call.Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return call.Done();
}

// 31: A3 0 wraps at the window's edge, 1 not at all; any other value is a line width in
// twips on the screen of the window.
Statement *SetWordWrap(CommandCall &call) {
  int32_t mode;
  if (!call.Number(3, &mode)) return nullptr;
  if (mode == 0 || mode == 1) {
    call.Send(EM_SETTARGETDEVICE, 0, mode);
    return call.Done();
  }
  HWND window = call.window->m_hWnd;
  HDC dc = ::GetDC(window);
  call.Send(EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(dc), mode);
  ::ReleaseDC(window, dc);
  return call.Done();
}

// 35: pastes the clipboard's first format, when the control can take it.
Statement *PasteSpecial(CommandCall &call) {
  UINT format = 0;
  if (::OpenClipboard(nullptr)) {
    format = ::EnumClipboardFormats(0);
    ::CloseClipboard();
  }
  if (format != 0 && call.Send(EM_CANPASTE, format) != 0) {
    REPASTESPECIAL special = {};
    call.Send(EM_PASTESPECIAL, format, reinterpret_cast<LPARAM>(&special));
  }
  return call.Done();
}

// 36: A3 alignment (1 left, 2 right, 3 centre) of the selected paragraphs.
Statement *SetAlignment(CommandCall &call) {
  int32_t alignment;
  if (!call.Number(3, &alignment)) return nullptr;
  PARAFORMAT format = {};
  format.cbSize = sizeof format;
  format.dwMask = PFM_ALIGNMENT;
  format.wAlignment = static_cast<WORD>(alignment);
  call.Send(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
  return call.Done();
}

// 37: A3 offset from the base line in twips (positive: raised).
Statement *SetOffset(CommandCall &call) {
  int32_t offset;
  if (!call.Number(3, &offset)) return nullptr;
  CHARFORMATA format = EmptyCharFormat(CFM_OFFSET);
  format.yOffset = offset;
  call.Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return call.Done();
}

const SubCommand kCommands[] = {
    Ask(EM_CANUNDO),                         // 0
    Send(WM_CUT),                            // 1
    Send(WM_COPY),                           // 2
    Send(WM_CLEAR),                          // 3
    Send(EM_EMPTYUNDOBUFFER),                // 4
    Run(FindText),                           // 5
    Ask(EM_GETEVENTMASK),                    // 6
    Send(EM_SETEVENTMASK, Zero(), Num(3)),   // 7 mask
    Ask(EM_GETFIRSTVISIBLELINE),             // 8
    Send(EM_EXLIMITTEXT, Zero(), Num(3)),    // 9 characters
    Ask(EM_GETLIMITTEXT),                    // 10
    Run(ReadLine),                           // 11 line
    Ask(EM_GETLINECOUNT),                    // 12
    Ask(EM_GETMODIFY),                       // 13
    Send(EM_SETMODIFY, Num(3)),              // 14 flag
    Run(SetSelection),                       // 15
    Run(GetSelection),                       // 16
    Run(SelectedText),                       // 17
    Ask(WM_GETTEXTLENGTH),                   // 18
    Send(EM_HIDESELECTION, Num(3)),          // 19 flag
    Ask(EM_EXLINEFROMCHAR, Zero(), Num(3)),  // 20 character
    Ask(EM_LINELENGTH, Num(3)),              // 21 character
    Send(EM_LINESCROLL, Num(4), Num(3)),     // 22 lines, characters
    Send(WM_PASTE),                          // 23
    Send(EM_REPLACESEL, Value(1), Str(3)),   // 24 text
    Run(SetDefaultFont),                     // 25
    Run(SetDefaultColor),                    // 26
    Run(SetSelectionFont),                   // 27
    Run(SetSelectionColor),                  // 28
    Run(SetMargins),                         // 29
    Run(SetFormatRect),                      // 30
    Run(SetWordWrap),                        // 31
    Send(EM_UNDO),                           // 32
    Run(SaveRichText),                       // 33
    Run(LoadRichText),                       // 34
    Run(PasteSpecial),                       // 35
    Run(SetAlignment),                       // 36
    Run(SetOffset),                          // 37
    Run(PrintRichText),                      // 38
};

}  // namespace

const CommandTable kRichEditCommands = TableOf(kCommands);
