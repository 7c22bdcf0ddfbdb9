// The list view's sub-commands: items, sub-items, columns and the selection.
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include <cstring>
#include <vector>

#include "controls/control_command.h"

namespace {

constexpr int kHeadingCapacity = 255;  // a column heading as read back

// A column is as wide as its heading and two more characters.
int ColumnWidth(const CommandCall &call, const char *heading) {
  LRESULT text = call.Send(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(heading));
  LRESULT margin = call.Send(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("XX"));
  return static_cast<int>(text + margin);
}

// 3: A3 item, A4 text
Statement *InsertItem(CommandCall &call) {
  int32_t item;
  const char *text;
  if (!call.Number(3, &item) || (text = call.Text(4)) == nullptr) return nullptr;
  LVITEMA record = {};
  record.mask = LVIF_TEXT;
  record.iItem = item;
  record.pszText = const_cast<char *>(text);
  call.Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&record));
  return call.Done();
}

// 4: A3 column, A4 heading
Statement *InsertColumn(CommandCall &call) {
  int32_t column;
  const char *heading;
  if (!call.Number(3, &column) || (heading = call.Text(4)) == nullptr) return nullptr;
  LVCOLUMNA record = {};
  record.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  record.fmt = LVCFMT_LEFT;
  record.cx = ColumnWidth(call, heading);
  record.pszText = const_cast<char *>(heading);
  record.iSubItem = column;
  call.Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record));
  return call.Done();
}

// 5: A3 item, A4 sub-item, A5 text
Statement *SetItemText(CommandCall &call) {
  int32_t item, subItem;
  const char *text;
  if (!call.Number(3, &item) || !call.Number(4, &subItem) || (text = call.Text(5)) == nullptr)
    return nullptr;
  LVITEMA record = {};
  record.mask = LVIF_TEXT;
  record.iItem = item;
  record.iSubItem = subItem;
  record.pszText = const_cast<char *>(text);
  call.Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record));
  return call.Done();
}

// 6: A3 item, A4 sub-item -> text. The buffer grows until the text no longer fills it.
Statement *GetItemText(CommandCall &call) {
  int32_t item, subItem;
  if (!call.Number(3, &item) || !call.Number(4, &subItem)) return nullptr;
  std::vector<char> text(256);
  LRESULT length = 0;
  for (;;) {
    LVITEMA record = {};
    record.iSubItem = subItem;
    record.pszText = text.data();
    record.cchTextMax = static_cast<int>(text.size());
    text[0] = '\0';
    length =
        call.Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record));
    if (length < 0) length = 0;
    if (static_cast<size_t>(length) + 1 < text.size() || text.size() > (1u << 24)) break;
    text.resize(text.size() * 2);
  }
  return call.Text(text.data(), strnlen(text.data(), text.size()));
}

// 8: A3 column, A4 heading: the column takes the width of its new heading.
Statement *SetColumnHeading(CommandCall &call) {
  int32_t column;
  const char *heading;
  if (!call.Number(3, &column) || (heading = call.Text(4)) == nullptr) return nullptr;
  LVCOLUMNA record = {};
  record.mask = LVCF_WIDTH | LVCF_TEXT;
  record.cx = ColumnWidth(call, heading);
  record.pszText = const_cast<char *>(heading);
  call.Send(LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record));
  return call.Done();
}

// 9: A3 column -> heading; a column that does not exist reads as an empty text.
Statement *GetColumnHeading(CommandCall &call) {
  int32_t column;
  if (!call.Number(3, &column)) return nullptr;
  char heading[kHeadingCapacity + 1] = {};
  LVCOLUMNA record = {};
  record.mask = LVCF_TEXT;
  record.pszText = heading;
  record.cchTextMax = kHeadingCapacity;
  if (!call.Send(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record)))
    heading[0] = '\0';
  return call.Text(heading, strnlen(heading, kHeadingCapacity));
}

// 12: A3 item becomes selected.
Statement *SelectItem(CommandCall &call) {
  int32_t item;
  if (!call.Number(3, &item)) return nullptr;
  LVITEMA record = {};
  record.mask = LVIF_STATE;
  record.iItem = item;
  record.state = LVIS_SELECTED;
  record.stateMask = LVIS_SELECTED;
  call.Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record));
  return call.Done();
}

// 14: A3 text -> index of the first item with exactly that text, or -1.
Statement *FindItem(CommandCall &call) {
  const char *text = call.Text(3);
  if (text == nullptr) return nullptr;
  LVFINDINFOA find = {};
  find.flags = LVFI_STRING;
  find.psz = text;
  return call.Int(static_cast<int32_t>(
      call.Send(LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find))));
}

const SubCommand kCommands[] = {
    Send(LVM_DELETEALLITEMS),                                             // 0
    Send(LVM_DELETECOLUMN, Num(3)),                                       // 1 column
    Send(LVM_DELETEITEM, Num(3)),                                         // 2 item
    Run(InsertItem),                                                      // 3
    Run(InsertColumn),                                                    // 4
    Run(SetItemText),                                                     // 5
    Run(GetItemText),                                                     // 6
    Ask(LVM_GETSELECTEDCOUNT),                                            // 7
    Run(SetColumnHeading),                                                // 8
    Run(GetColumnHeading),                                                // 9
    Send(LVM_SETCOLUMNWIDTH, Num(3), Low16(4)),                           // 10 column, width
    Ask(LVM_GETCOLUMNWIDTH, Num(3)),                                      // 11 column
    Run(SelectItem),                                                      // 12
    Send(LVM_GETITEMSTATE, Num(3), Value(LVIS_SELECTED), Answer::kFlag),  // 13 item
    Run(FindItem),                                                        // 14
    Ask(LVM_GETTOPINDEX),                                                 // 15
    Ask(LVM_GETITEMCOUNT),                                                // 16
};

}  // namespace

const CommandTable kListViewCommands = TableOf(kCommands);
