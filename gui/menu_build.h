// Menus from item strings: read in two passes (so that a malformed string changes no menu),
// then placed into a root menu with their nesting.
#pragma once
#include <windows.h>

#include <vector>

#include "interp/menu_items.h"
#include "interp/vantor.h"

struct MenuEntry {
  MenuItemText item;
  UINT flags;
  UINT_PTR id;  // the Windows identifier of a command
};

// The item strings of arguments first, first + 1, ...; false with the error set.
bool ReadMenuEntries(Vantor *vm, Statement *st, int first, std::vector<MenuEntry> *entries);

// Places the entries into root: menus of the bar (T) are appended, or inserted from insertAt
// on when it is not negative; everything else nests under the current menu.
void PlaceMenuEntries(const std::vector<MenuEntry> &entries, HMENU root, int insertAt);
