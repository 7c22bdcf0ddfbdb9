// Changing a window's menu bar after it was built: enabling, checking, appending and removing.
// A window without a menu bar (or without the pop-up named) is left alone without an error.
#include <cstdio>

#include "gui/window_objects.h"
#include "interp/control_ids.h"

namespace {

// The window of argument 0 and the numbers of the arguments after it.
CWnd *WindowAndNumbers(Vantor *vm, Statement *st, int32_t *numbers, int count) {
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(vm, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  for (int i = 0; i < count; ++i) {
    if (vm->FetchArg(&a, st, i + 1, WANT_NUMBER) == nullptr) return nullptr;
    numbers[i] = a.int32;
  }
  return wnd;
}

// The pop-up at a position of the menu bar (negative counts as 0), or nullptr.
HMENU PopupAt(HMENU bar, int32_t position) {
  return bar != nullptr ? ::GetSubMenu(bar, position < 0 ? 0 : position) : nullptr;
}

UINT ItemId(int32_t id) {
  return static_cast<UINT>(id + kControlIdOffset);
}

}  // namespace

// ENABLE_MENU_POPUP window, position, flag   -- greys (flag 0) or enables a menu of the bar
// ENABLE_MENU_ITEM window, id, flag          -- wherever the item is in the menu
// CHECK_MENU_ITEM window, id, flag
Statement *Vantor::MenuItemState(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  int32_t n[2];
  CWnd *wnd = WindowAndNumbers(this, st, n, 2);
  if (wnd == nullptr) return nullptr;
  HMENU bar = ::GetMenu(wnd->m_hWnd);
  if (bar == nullptr) return st;
  UINT enable = n[1] != 0 ? MF_ENABLED : MF_GRAYED;
  switch (st->opcode) {
    case OP_ENABLE_MENU_POPUP:
      ::EnableMenuItem(bar, static_cast<UINT>(n[0] < 0 ? 0 : n[0]), MF_BYPOSITION | enable);
      ::DrawMenuBar(wnd->m_hWnd);
      break;
    case OP_ENABLE_MENU_ITEM:
      ::EnableMenuItem(bar, ItemId(n[0]), MF_BYCOMMAND | enable);
      break;
    default:
      ::CheckMenuItem(bar, ItemId(n[0]), MF_BYCOMMAND | (n[1] != 0 ? MF_CHECKED : MF_UNCHECKED));
      break;
  }
  return st;
}

// APPEND_MENU_ITEM window, position, text, flags, id   -- "-" text: a separator
Statement *Vantor::AppendMenuItem(Statement *st) {
  ArgValue a;
  CWnd *wnd = WindowOrDialogArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  int32_t position = a.int32;
  if (FetchArg(&a, st, 2, T_STRING) == nullptr) return nullptr;
  char text[255];
  snprintf(text, sizeof text, "%s", a.text);
  int32_t n[2];
  for (int i = 0; i < 2; ++i) {
    if (FetchArg(&a, st, i + 3, WANT_NUMBER) == nullptr) return nullptr;
    n[i] = a.int32;
  }
  HMENU popup = PopupAt(::GetMenu(wnd->m_hWnd), position);
  if (popup == nullptr) return st;
  UINT flags = static_cast<UINT>(n[0]) | (text[0] == '-' ? MF_SEPARATOR : 0);
  ::AppendMenuA(popup, flags, ItemId(n[1]), text);
  return st;
}

// REMOVE_MENU_ITEM window, position, id   -- id 0: the whole menu at that position of the bar
Statement *Vantor::RemoveMenuItem(Statement *st) {
  int32_t n[2];
  CWnd *wnd = WindowAndNumbers(this, st, n, 2);
  if (wnd == nullptr) return nullptr;
  HMENU bar = ::GetMenu(wnd->m_hWnd);
  if (bar == nullptr) return st;
  if (n[1] == 0) {
    // the menu goes with its entry: nothing else holds it
    ::DeleteMenu(bar, static_cast<UINT>(n[0] < 0 ? 0 : n[0]), MF_BYPOSITION);
    return st;
  }
  HMENU popup = PopupAt(bar, n[0]);
  if (popup != nullptr) ::DeleteMenu(popup, ItemId(n[1]), MF_BYCOMMAND);
  return st;
}
