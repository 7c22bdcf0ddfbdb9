// The list box and combo box statements: one handler, one table. Each statement sends the
// combo box message to a "ComboBox" and the list box message to a "ListBox".
#include "controls/control_lookup.h"
#include "gui/window_objects.h"

namespace {

// What a statement does with its third argument and what it gives back.
enum class ListArgs {
  kNone,        // window, id
  kIndexFirst,  // window, id, index: the index is fetched before the lookup
  kValueAfter,  // window, id, number or text: fetched after the lookup
  kIndexText,   // window, id, index, text: the text after the lookup
};
enum class ListResult { kNone, kInt, kText, kSelected };

struct ListCommand {
  uint16_t opcode;
  ListArgs args;
  UINT comboMessage;  // 0: list boxes only
  UINT listMessage;
  ListResult result;
};

constexpr ListCommand kListCommands[] = {
    {OP_SET_LIST_EXTENT, ListArgs::kValueAfter, CB_SETHORIZONTALEXTENT, LB_SETHORIZONTALEXTENT,
     ListResult::kNone},
    {OP_ADD_LIST_STRING, ListArgs::kValueAfter, CB_ADDSTRING, LB_ADDSTRING, ListResult::kNone},
    {OP_INSERT_LIST_STRING, ListArgs::kIndexText, CB_INSERTSTRING, LB_INSERTSTRING,
     ListResult::kNone},
    {OP_GET_LIST_STRING, ListArgs::kIndexFirst, CB_GETLBTEXT, LB_GETTEXT, ListResult::kText},
    {OP_DELETE_LIST_STRING, ListArgs::kIndexFirst, CB_DELETESTRING, LB_DELETESTRING,
     ListResult::kNone},
    {OP_GET_LIST_COUNT, ListArgs::kNone, CB_GETCOUNT, LB_GETCOUNT, ListResult::kInt},
    {OP_IS_LIST_SELECTED, ListArgs::kIndexFirst, CB_GETCURSEL, LB_GETSEL, ListResult::kSelected},
    {OP_GET_LIST_SELECTION, ListArgs::kNone, CB_GETCURSEL, LB_GETCURSEL, ListResult::kInt},
    {OP_SET_LIST_SELECTION, ListArgs::kIndexFirst, CB_SETCURSEL, LB_SETCURSEL, ListResult::kNone},
    {OP_SET_LIST_COLUMN_WIDTH, ListArgs::kIndexFirst, 0, LB_SETCOLUMNWIDTH, ListResult::kNone},
};

const ListCommand &CommandOf(uint16_t opcode) {
  for (const ListCommand &c : kListCommands) {
    if (c.opcode == opcode) return c;
  }
  return kListCommands[0];
}

int ArgumentCount(ListArgs args) {
  switch (args) {
    case ListArgs::kNone:
      return 2;
    case ListArgs::kIndexText:
      return 4;
    case ListArgs::kIndexFirst:
    case ListArgs::kValueAfter:
      return 3;
  }
  return 3;
}

}  // namespace

// ADD_LIST_STRING w, id, text          INSERT_LIST_STRING w, id, index, text
// GET_LIST_STRING(w, id, index)        DELETE_LIST_STRING w, id, index
// GET_LIST_COUNT(w, id)                IS_LIST_SELECTED(w, id, index)
// GET_LIST_SELECTION(w, id)            SET_LIST_SELECTION w, id, index
// SET_LIST_EXTENT w, id, width         SET_LIST_COLUMN_WIDTH w, id, width   (list boxes only)
Statement *Vantor::ListCommand(Statement *st) {
  const ::ListCommand &c = CommandOf(st->opcode);
  if (st->count != ArgumentCount(c.args)) return Error(E_ARG_COUNT);
  ArgValue a, value;
  CWnd *wnd = WindowOrDialogArgument(this, st, 0, &a);
  if (wnd == nullptr || FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  int32_t id = a.int32;
  int32_t index = 0;
  if (c.args == ListArgs::kIndexFirst || c.args == ListArgs::kIndexText) {
    if (FetchArg(&value, st, 2, WANT_NUMBER) == nullptr) return nullptr;
    index = value.int32;
  }
  HWND control = FindControl(this, wnd, id);
  if (control == nullptr) return nullptr;
  WPARAM wParam = static_cast<WPARAM>(index);
  LPARAM lParam = 0;
  if (c.args == ListArgs::kValueAfter) {
    if (FetchArg(&value, st, 2, c.opcode == OP_ADD_LIST_STRING ? T_STRING : WANT_NUMBER) == nullptr)
      return nullptr;
    if (c.opcode == OP_ADD_LIST_STRING) {
      lParam = reinterpret_cast<LPARAM>(value.text);
    } else {
      wParam = static_cast<WPARAM>(value.int32);
    }
  } else if (c.args == ListArgs::kIndexText) {
    if (FetchArg(&value, st, 3, T_STRING) == nullptr) return nullptr;
    lParam = reinterpret_cast<LPARAM>(value.text);
  }
  ControlClassName cls(control);
  bool combo = c.comboMessage != 0 && cls.Is("ComboBox");
  if (!combo && !cls.Is("ListBox")) return Error(E_WRONG_CONTROL_CLASS);
  UINT message = combo ? c.comboMessage : c.listMessage;
  if (c.opcode == OP_SET_LIST_SELECTION && !combo &&
      (::GetWindowLongA(control, GWL_STYLE) & LBS_EXTENDEDSEL)) {
    ::SendMessageA(control, LB_SETSEL, 1, static_cast<LPARAM>(index));
    return st;
  }
  switch (c.result) {
    case ListResult::kText:
      return ControlTextResult(this, st, control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, message,
                               wParam);
    case ListResult::kInt:
      return IntResult(st, static_cast<int32_t>(::SendMessageA(control, message, 0, 0)));
    case ListResult::kSelected: {
      LRESULT answer = ::SendMessageA(control, message, combo ? 0 : wParam, 0);
      bool selected = combo ? answer == index : answer != 0 && answer != -1;
      return IntResult(st, selected ? 1 : 0);
    }
    case ListResult::kNone:
      break;
  }
  ::SendMessageA(control, message, wParam, lParam);
  return st;
}
