// The control type table.
#include "controls/control_types.h"

#include "controls/color_control.h"

namespace {

// Each table entry's make points at one instance of this template, which creates a new object of
// that entry's colour-family class with new and hands it to the caller.
template <class T>
CWnd *Make() {
  return new T;
}

// The program's hidden bit; ControlStyle removes it together with WS_VISIBLE, so it never reaches
// the created window.
constexpr DWORD kHidden = 0x80000;
constexpr DWORD kListBoxStyle = WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
constexpr DWORD kComboBoxStyle = WS_BORDER | CBS_NOINTEGRALHEIGHT | CBS_HASSTRINGS;

// Codes are single bits from 1 to 1024, and FindControlType compares them exactly, so a combined
// code such as 3 finds no entry; three codes share the BUTTON classes.
const ControlType kControlTypes[] = {
    {1, "BUTTON", "BUTTON", 0, 0, 0, true, false, Make<CColorButton>},
    {2, "BUTTON", "BUTTON", 0, 0, 0, true, false, Make<CColorButton>},
    {4, "BUTTON", "BUTTON", 0, 0, 0, true, false, Make<CColorButton>},
    {8, "EDIT", "EDIT", WS_BORDER, 0, WS_EX_CLIENTEDGE, false, false, Make<CColorEdit>},
    {16, "LISTBOX", "LISTBOX", kListBoxStyle, 0, WS_EX_CLIENTEDGE, false, false,
     Make<CColorListBox>},
    {32, "SCROLLBAR", "SCROLLBAR", 0, 0, 0, false, false, Make<CColorScrollBar>},
    {64, "COMBOBOX", "COMBOBOX", kComboBoxStyle, 0, WS_EX_CLIENTEDGE, false, false,
     Make<CColorComboBox>},
    {128, "STATIC", "STATIC", 0, 0, 0, true, false, Make<CColorStatic>},
    {256, "SysListView32", "SysListView32", 0, WS_BORDER, 0, false, false, Make<CColorListView>},
    {512, "msctls_statusbar32", "msctls_statusbar32", 0, 0, 0, false, false, Make<CColorStatus>},
    {1024, "RichEdit", "RICHEDIT", 0, 0, WS_EX_CLIENTEDGE, false, true, Make<CColorRichEdit>},
};

}  // namespace

const ControlType *FindControlType(int32_t code) {
  for (const ControlType &type : kControlTypes) {
    if (type.code == code) return &type;
  }
  return nullptr;
}

DWORD ControlStyle(DWORD programStyle) {
  DWORD style = programStyle | WS_CHILD | WS_VISIBLE;
  // Example: kHidden | WS_BORDER gives WS_BORDER | WS_CHILD, with no visible bit even when the
  // program also set WS_VISIBLE.
  if (programStyle & kHidden) style &= ~(WS_VISIBLE | kHidden);
  return style;
}
