// Scanning menu item strings.
#include "interp/menu_items.h"

#include <cctype>
#include <cstring>

#include "interp/tokens.h"

namespace {

// An expression starts with "(", "@" or a letter; the constant token counts too only for the flags
// field, where constantToo is true.
bool StartsExpression(unsigned char c, bool constantToo) {
  return c == '(' || c == '@' || isalpha(c) || (constantToo && c == kConstantToken);
}

}  // namespace

bool ScanMenuItem(const char *item, MenuItemText *out) {
  *out = MenuItemText();
  const char *p = item;
  if (*p == '^') {
    out->up = true;
    ++p;
  }
  // Only the upper-case letters pass, so "t,File,0" fails.
  if (*p != 'T' && *p != 'S' && *p != 'I') return false;
  out->kind = *p++;
  if (*p == '\0') return false;
  ++p;  // the comma after the kind
  const char *comma = strchr(p, ',');
  if (comma == nullptr) return false;
  out->text.assign(p, static_cast<size_t>(comma - p));
  // An empty text is no separator, since text[0] then reads the string's terminating zero.
  out->separator = out->text[0] == '-';
  const char *flags = comma + 1;
  const char *end = strpbrk(flags, ",\"");
  if (end == nullptr) return false;
  out->flags.assign(flags, static_cast<size_t>(end - flags));
  out->flagsExpression = StartsExpression(static_cast<unsigned char>(*flags), true);
  // Flags ended by a double quote leave hasId false and no id is read.
  if (*end != ',') return true;
  const char *id = end + 1;
  out->hasId = true;
  out->idExpression = StartsExpression(static_cast<unsigned char>(*id), false);
  // An id expression stops at the first space ("I,Open,0,idOpen x" gives "idOpen"), while a
  // literal id keeps the rest of the string.
  out->id = out->idExpression ? std::string(id, strcspn(id, " ")) : std::string(id);
  return true;
}
