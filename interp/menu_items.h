// The item strings that menus are built from, one string per entry:
//   [^]KIND,text,flags[,id]
// KIND is T (a menu of the menu bar), S (a sub-menu of the current menu) or I (a command);
// "^" first closes one sub-menu level; a text starting with "-" is a separator. Flags and id
// are integers (decimal, 0x hexadecimal, 0 octal) or expressions. Shared by the engine, which
// evaluates the expressions, and the compiler, which writes menu resources.
#pragma once
#include <string>

struct MenuItemText {
  bool up = false;
  char kind = 0;  // 'T', 'S' or 'I'
  bool separator = false;
  std::string text;
  std::string flags;  // the field's text
  bool flagsExpression = false;
  bool hasId = false;  // without it the item's Windows identifier is 0
  std::string id;
  bool idExpression = false;
};

// False when the string is malformed: an unknown (or lower-case) kind letter, no comma after
// the text, or flags not followed by a comma or a double quote.
bool ScanMenuItem(const char *item, MenuItemText *out);

// Windows flag bits the item strings use.
constexpr unsigned kMenuPopupFlag = 0x10;
constexpr unsigned kMenuSeparatorFlag = 0x800;
