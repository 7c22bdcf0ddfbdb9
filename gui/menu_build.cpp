// Reading item strings and building menus from them.
#include "gui/menu_build.h"

#include "interp/control_ids.h"
#include "interp/numbers.h"

namespace {

// An integer field or an expression the engine evaluates; false with the error set.
bool FieldValue(Vantor *vm, const std::string &text, bool expression, int32_t *value) {
  // Plain fields are parsed as integers. Expression fields go through the engine, whose failure
  // shows only as a nonzero error code, and the result is truncated to 32 bits.
  if (!expression) {
    *value = ParseInt32(text.c_str());
    return true;
  }
  double result = vm->Evaluate(text.c_str());
  if (vm->errorCode != 0) return false;
  *value = TruncToInt32(result);
  return true;
}

}  // namespace

bool ReadMenuEntries(Vantor *vm, Statement *st, int first, std::vector<MenuEntry> *entries) {
  entries->clear();
  // In the first pass every string is scanned before any field is evaluated, so a malformed string
  // fails with nothing evaluated.
  for (int i = first; i < st->count; ++i) {
    ArgValue a;
    if (vm->FetchArg(&a, st, i, T_STRING) == nullptr) return false;
    MenuEntry entry = {};
    if (!ScanMenuItem(a.text, &entry.item)) return vm->Error(E_SYNTAX), false;
    entries->push_back(entry);
  }
  for (MenuEntry &entry : *entries) {
    int32_t flags, id = 0;
    if (!FieldValue(vm, entry.item.flags, entry.item.flagsExpression, &flags)) return false;
    if (entry.item.hasId && !FieldValue(vm, entry.item.id, entry.item.idExpression, &id))
      return false;
    entry.flags = static_cast<UINT>(flags);
    if (entry.item.kind != 'I') entry.flags |= MF_POPUP;
    if (entry.item.separator) entry.flags |= MF_SEPARATOR;
    // Command ids are shifted by the control id offset, and entries without an id get 0.
    entry.id =
        entry.item.hasId ? static_cast<UINT_PTR>(static_cast<UINT>(id + kControlIdOffset)) : 0;
  }
  return true;
}

void PlaceMenuEntries(const std::vector<MenuEntry> &entries, HMENU root, int insertAt) {
  HMENU current = root;
  std::vector<HMENU> opened;  // the menus that "^" goes back to
  int position = insertAt;
  // For example, after T File, I Open, S Recent and I One, an item marked up goes back into File,
  // beside Recent.
  for (const MenuEntry &entry : entries) {
    const char *text = entry.item.separator ? nullptr : entry.item.text.c_str();
    // A bar menu resets the nesting. The position advances so that later bar menus keep their
    // order after insertAt.
    if (entry.item.kind == 'T') {
      HMENU menu = ::CreateMenu();
      UINT_PTR handle = reinterpret_cast<UINT_PTR>(menu);
      if (position >= 0) {
        ::InsertMenuA(root, static_cast<UINT>(position++), entry.flags | MF_BYPOSITION, handle,
                      text);
      } else {
        ::AppendMenuA(root, entry.flags, handle, text);
      }
      current = menu;
      opened.clear();
      continue;
    }
    if (entry.item.up && !opened.empty()) {
      current = opened.back();
      opened.pop_back();
    }
    // A submenu stays the current menu until an up marker returns to the menu it was placed in.
    if (entry.item.kind == 'S') {
      HMENU menu = ::CreateMenu();
      ::AppendMenuA(current, entry.flags, reinterpret_cast<UINT_PTR>(menu), text);
      opened.push_back(current);
      current = menu;
    } else {
      ::AppendMenuA(current, entry.flags, entry.id, text);
    }
  }
}
