// Names in the number fields of control and menu item strings.
#include "tools/vantorc/item_strings.h"

#include <cstring>

#include "interp/signatures.h"
#include "tools/vantorc/source_text.h"
#include "tools/vantorc/windows_names.h"

namespace {

// One number field: its Windows names as numbers, in parentheses, when it holds any.
std::string NumberField(const std::string &field) {
  // Words that start with a letter are looked up as Windows names, and each name found is replaced
  // by its value. Other characters are copied with blanks dropped. For example, "A | B" with
  // values 1 and 2 becomes "(1|2)".
  std::string out;
  bool named = false;
  for (size_t i = 0; i < field.size();) {
    if (IsWordChar(field[i]) && !(field[i] >= '0' && field[i] <= '9')) {
      size_t end = WordEnd(field, i);
      const WindowsName *name = FindWindowsName(field.substr(i, end - i));
      named = named || name != nullptr;
      out += name != nullptr ? std::to_string(name->value) : field.substr(i, end - i);
      i = end;
      continue;
    }
    if (!IsBlank(field[i])) out += field[i];
    ++i;
  }
  // A field with no name in it comes back exactly as written, blanks included, so plain numbers
  // are left untouched.
  return named ? "(" + out + ")" : field;
}

// The content of one string literal.
std::string ItemString(const std::string &text) {
  std::string out;
  size_t start = 0;
  // The text is split at every comma. Fields 0 and 1 are kept as they are, and fields from index 2
  // on pass through NumberField. So in "I,&Save,MF_GRAYED,5", only "MF_GRAYED" and "5" are
  // examined.
  for (int index = 0;; ++index) {
    size_t comma = text.find(',', start);
    // When no comma is left, substr(start, npos) takes the rest of the text as the last field.
    std::string field = text.substr(start, comma == std::string::npos ? comma : comma - start);
    out += index >= 2 ? NumberField(field) : field;
    if (comma == std::string::npos) return out;
    out += ',';
    start = comma + 1;
  }
}

}  // namespace

// True only when the opcode has a signature whose argument description contains "item:STRING..."
// or "control:STRING...". An unknown opcode gives false.
bool TakesItemStrings(int opcode) {
  const Signature *s = FindSignature(opcode);
  return s != nullptr && (strstr(s->arguments, "item:STRING...") != nullptr ||
                          strstr(s->arguments, "control:STRING...") != nullptr);
}

std::string ItemStringNumbers(const std::string &arguments) {
  std::string out;
  for (size_t i = 0; i < arguments.size();) {
    if (arguments[i] != '"') {
      out += arguments[i++];
      continue;
    }
    // The text between a pair of quotes is rewritten. An opening quote with no closing one copies
    // the rest of the arguments unchanged.
    size_t close = arguments.find('"', i + 1);
    if (close == std::string::npos) return out + arguments.substr(i);
    out += '"' + ItemString(arguments.substr(i + 1, close - i - 1)) + '"';
    i = close + 1;
  }
  return out;
}
