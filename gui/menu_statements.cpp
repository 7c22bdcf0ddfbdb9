// Menu bars of windows and dialogs, from item strings or a menu resource, and pop-up menus.
#include <vector>

#include "gui/menu_build.h"
#include "gui/window_objects.h"

namespace {

// The window or dialog of argument 0: nullptr for a null object (the menu is then built but
// given to no one); false with the error set when the fetch fails or names no open window.
bool MenuTarget(Vantor *vm, Statement *st, CWnd **target) {
  ArgValue a;
  *target = nullptr;
  if (vm->FetchArg(&a, st, 0, WANT_WINDOW) == nullptr) return false;
  if (a.object == 0) return true;
  *target = WindowOrDialogArgument(vm, st, 0, &a);
  return *target != nullptr;
}

// An MDI frame's first bar holds the window menu its client lists the child windows in.
bool HoldsWindowMenu(CWnd *target) {
  CVantorWnd *wnd = CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(target));
  return wnd != nullptr && wnd->IsMdiFrame();
}

// The window takes the menu; a menu no window took is destroyed, not leaked, and so is the
// bar it replaces, which the window no longer destroys with itself.
void GiveMenu(CWnd *target, HMENU menu) {
  HMENU replaced =
      target != nullptr && !HoldsWindowMenu(target) ? ::GetMenu(target->m_hWnd) : nullptr;
  if (target != nullptr && ::SetMenu(target->m_hWnd, menu)) {
    ::DrawMenuBar(target->m_hWnd);
    if (replaced != nullptr && replaced != menu) ::DestroyMenu(replaced);
  } else {
    ::DestroyMenu(menu);
  }
}

}  // namespace

// MENU_BAR window, "T,&File,0,0", "I,&Open,0,1", "I,-,0,0", "^I,...", ...
Statement *Vantor::MenuBar(Statement *st) {
  if (st->count < 1) return Error(E_ARG_COUNT);
  CWnd *target;
  if (!MenuTarget(this, st, &target)) return nullptr;
  std::vector<MenuEntry> entries;
  if (!ReadMenuEntries(this, st, 1, &entries)) return nullptr;
  HMENU bar = ::CreateMenu();
  PlaceMenuEntries(entries, bar, -1);
  GiveMenu(target, bar);
  return st;
}

// MENU_INSERT window, position, item strings...   -- new menus of the bar from position on
Statement *Vantor::MenuInsert(Statement *st) {
  if (st->count < 2) return Error(E_ARG_COUNT);
  CWnd *target;
  if (!MenuTarget(this, st, &target)) return nullptr;
  ArgValue a;
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  int position = a.int32 < 0 ? 0 : a.int32;
  std::vector<MenuEntry> entries;
  if (!ReadMenuEntries(this, st, 2, &entries)) return nullptr;
  HMENU bar = target != nullptr ? ::GetMenu(target->m_hWnd) : nullptr;
  if (bar != nullptr) {
    PlaceMenuEntries(entries, bar, position);
    ::DrawMenuBar(target->m_hWnd);
    return st;
  }
  bar = ::CreateMenu();
  PlaceMenuEntries(entries, bar, position);
  GiveMenu(target, bar);
  return st;
}

// MENU_LOAD(window, name or number) -> INT 1 when the program's menu resource was loaded
Statement *Vantor::MenuLoad(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  CWnd *target;
  if (!MenuTarget(this, st, &target)) return nullptr;
  ArgValue a;
  if (FetchArg(&a, st, 1, WANT_ANY) == nullptr) return nullptr;
  HINSTANCE module = ::GetModuleHandleA(nullptr);
  HMENU menu = nullptr;
  if (a.type == T_STRING || a.type == T_ISTRING) {
    menu = ::LoadMenuA(module, a.text);
  } else if (IsResourceNumberType(a.type)) {
    menu = ::LoadMenuA(module, MAKEINTRESOURCEA(static_cast<WORD>(a.int32)));
  } else {
    return Error(E_ARG_COUNT);
  }
  if (menu != nullptr) GiveMenu(target, menu);
  return IntResult(st, menu != nullptr ? 1 : 0);
}

// POPUP_MENU window, x, y, item strings...   -- shown at (x, y) of the client area; the pick
// reaches the handler as a menu pick once the window's events run
Statement *Vantor::PopupMenu(Statement *st) {
  if (st->count < 3) return Error(E_ARG_COUNT);
  ArgValue a;
  CWnd *target = WindowOrDialogArgument(this, st, 0, &a);
  if (target == nullptr) return nullptr;
  int32_t xy[2];
  for (int i = 0; i < 2; ++i) {
    if (FetchArg(&a, st, i + 1, WANT_NUMBER) == nullptr) return nullptr;
    xy[i] = a.int32;
  }
  std::vector<MenuEntry> entries;
  if (!ReadMenuEntries(this, st, 3, &entries)) return nullptr;
  HMENU popup = ::CreatePopupMenu();
  PlaceMenuEntries(entries, popup, -1);
  POINT at = {xy[0], xy[1]};
  ::ClientToScreen(target->m_hWnd, &at);
  ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, target->m_hWnd, nullptr);
  ::DestroyMenu(popup);  // with every sub-menu made for it
  return errorCode != 0 ? nullptr : st;
}
